// Checks that the floor sends the commands vistrel sends: each row that
// has both forms is set up and run twice in each, every command either
// Tk application evaluates is recorded (window paths and the names of
// variables, photos and binding commands made uniform, as they are numbered
// differently), and the two records are compared. The reads are left out:
// their floor is a plain map, which touches no Tk.
//
//   vistrel_bench_check_floor [TEXT]   (from the folder that holds resources/;
//                                       rows whose name contains TEXT; exits 1 on a difference)

#include <tcl.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "core/tk.hpp"  // the Screen's interpreter, to record its commands
#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

struct Forms {
    Kind kind;
    std::map<std::string, Case (*)()> setup;
};

std::map<std::string, Forms>& rows() {
    static std::map<std::string, Forms> all;
    return all;
}

std::ostringstream* record = nullptr;

int on_command(ClientData, Tcl_Interp*, int, const char*, Tcl_Command, int objc, Tcl_Obj* const objv[]) {
    static const std::regex path(R"(\.v\d+)"), name(R"(::vistrel_(var|photo|bind)\d+)");
    std::string line;
    for (int i = 0; i < objc; ++i) {
        if (i) line += " | ";
        line += Tcl_GetString(objv[i]);
    }
    line = std::regex_replace(line, path, ".vN");
    line = std::regex_replace(line, name, "::vistrel_$1N");
    *record << line << '\n';
    return TCL_OK;
}

void no_data(ClientData) {}

// The commands of one form: its set-up, two calls and what follows each.
std::string commands(Tcl_Interp* interp, Case (*setup)()) {
    std::ostringstream out;
    record = &out;
    Tcl_Trace trace = Tcl_CreateObjTrace(interp, 1, 0, on_command, nullptr, no_data);
    {
        Case c = setup();
        for (std::uint64_t i = 0; i < 2; ++i) {
            out << "-- call " << i << '\n';
            c.op(i);
            out << "-- after\n";
            c.after(i);
        }
        out << "-- released\n";
    }
    Tcl_DeleteTrace(interp, trace);
    return out.str();
}

}  // namespace

bool add_row(const char* scenario, const char* form, Kind kind, Case (*setup)()) {
    Forms& f = rows()[scenario];
    f.kind = kind;
    f.setup[form] = setup;
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    const std::string filter = argc > 1 ? argv[1] : "";
    Tcl_Interp* floor = lean::tk().interp();
    Tcl_Interp* vistrel = vistrel_screen().interp()->raw();
    int same = 0, different = 0;
    for (const auto& [scenario, forms] : rows()) {
        if (forms.kind == Kind::Read || scenario.find(filter) == std::string::npos) continue;
        const auto f = forms.setup.find("floor"), v = forms.setup.find("vistrel");
        if (f == forms.setup.end() || v == forms.setup.end()) continue;
        const std::string a = commands(floor, f->second), b = commands(vistrel, v->second);
        if (a == b) {
            ++same;
            continue;
        }
        ++different;
        std::istringstream as(a), bs(b);
        std::string la, lb;
        for (int n = 1;; ++n) {
            const bool ga = static_cast<bool>(std::getline(as, la)), gb = static_cast<bool>(std::getline(bs, lb));
            if (!ga && !gb) break;
            if (la != lb || ga != gb) {
                std::fprintf(stderr, "%s, command %d:\n  floor   %s\n  vistrel %s\n", scenario.c_str(), n,
                             ga ? la.c_str() : "(none)", gb ? lb.c_str() : "(none)");
                break;
            }
        }
    }
    std::printf("floor and vistrel: %d rows send the same commands, %d differ\n", same, different);
    return different ? 1 : 0;
}
