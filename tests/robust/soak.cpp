// Memory over create/destroy cycles. Each cycle makes a panel on one Screen
// and, on it, one widget of every class (or of the one class asked for),
// shows their content (texts, images, lists, rows, a month), changes a few
// properties, binds a handler, lets Tk draw, and destroys them all again in
// one of three orders:
//
//   children  every widget, then the panel;
//   parent    the panel first, so that Tk takes the children's windows down
//             with it; the widgets after;
//   mixed     every other widget, the panel, then the rest (which widgets
//             go first alternates from cycle to cycle, so that one class
//             alone goes both ways).
//
// For each order it prints the resident set's growth per 1,000 cycles,
// fitted by least squares over the cycles after a warm-up (as many cycles
// in turn in every order, then 100 in the order measured). Run by
// scripts/soak; not a test (a figure, not a timing).
//
//   vistrel_soak [--class NAME]... [--order children|parent|mixed]... [--cycles N]
//   vistrel_soak --list
//
// --class picks the classes (every one by default; CompiledColorPicker is
// left out: its only content is a modal dialog). Exits 1 when any figure is
// above the goal.
//
// --list names the classes, one a line, and checks them against the
// calling-by-name table without starting Tk: it exits 1, naming each, when a
// class of the table has no soak entry here or a soak entry is no class of
// the table (ctest runs it, so that a new class is not left out silently).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <malloc.h>

#include <vistrel.hpp>

namespace {

namespace fs = std::filesystem;
using vistrel::Value;

constexpr double kGoalKiBPer1000 = 50.0;

// The heap in use (malloc's own count): steadier than the resident set,
// which moves by whole pages, so it is printed beside it to show where a
// growth comes from.
double heap_kib() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

double rss_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// A small two-colour PNG in resources/ of the working directory.
bool write_png(const std::string& name, int size, guchar r, guchar g, guchar b) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
    if (!pb) return false;
    const int stride = gdk_pixbuf_get_rowstride(pb);
    guchar* pixels = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            guchar* p = pixels + y * stride + x * 4;
            const bool half = x < size / 2;
            p[0] = half ? r : 255;
            p[1] = half ? g : 255;
            p[2] = half ? b : 255;
            p[3] = y < size / 4 ? 0 : 255;
        }
    const bool ok = gdk_pixbuf_save(pb, ("resources/" + name).c_str(), "png", nullptr, nullptr);
    g_object_unref(pb);
    return ok;
}

Value at(int x, int y) { return Value::list({x, y}); }

using Made = std::unique_ptr<vistrel::CompiledWidget>;

// One widget of a class on `panel`, its content shown and a few properties
// changed; `i` is the cycle, so that texts and values differ between cycles.
struct Kind {
    const char* name;
    std::function<Made(vistrel::CompiledPanel&, int)> make;
};

template <typename W, typename... A>
std::unique_ptr<W> make(A&&... args) {
    return std::make_unique<W>(std::forward<A>(args)...);
}

const std::vector<Kind>& kinds() {
    using namespace vistrel;
    static const std::vector<Kind> all = {
        {"CompiledPanel",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledPanel>(p, "inner", "#224466", 4, 4, 40, 30);
             w->set_property("backColor", i % 2 ? "#336699" : "#993366");
             w->set_property("posX", 6);
             return w;
         }},
        {"CompiledButton",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledButton>(p, "button", "#eeeeee", 10, 10, 120, 40, true, 2, "#000000");
             w->display_text("press " + std::to_string(i), at(60, 20), "DejaVu Sans", 10, "#000000", false, false);
             w->display_image("icon.png", 16, 16, at(10, 20), "w", "MiddleLeft");
             w->display_bg_image("back.png", 120, 40);
             w->set_property("text", "pressed " + std::to_string(i));
             w->set_property("textFont/size", 9 + i % 3);
             w->set_property("backColor", "#dddddd");
             return w;
         }},
        {"CompiledLabel",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledLabel>(p, "label", "#ffffff", 10, 60, 120, 40);
             w->display_text("label " + std::to_string(i), at(60, 20), "DejaVu Serif", 10, "#333333", true, false);
             w->display_image("icon.png", 16, 16, at(100, 20), "e", "MiddleRight");
             w->set_property("text", "label");
             w->set_property("textFont/italic", i % 2 == 0);
             w->set_property("foreColor", "#113355");
             return w;
         }},
        {"CompiledCheckBox",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledCheckBox>(p, "check", "#ffffff", 140, 10, 120, 28, "normal", i % 2 == 0);
             w->display_checkbox("tick " + std::to_string(i), at(4, 14), "DejaVu Sans", 10, "#000000", false, false,
                                 "w");
             w->set_property("checked", i % 2 != 0);
             w->set_property("text", "ticked");
             w->set_property("backColor", "#f0f0f0");
             return w;
         }},
        {"CompiledRadioGroup",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledRadioGroup>(p, "radio", "#ffffff", 140, 40, 120, 60, 1);
             for (int v = 1; v <= 3; ++v)
                 w->display_radiobutton(v, "choice " + std::to_string(v), at(4, 10 + 16 * (v - 1)), "DejaVu Sans",
                                        9, "#000000", false, false, "w");
             w->set_property("checkedBtn", 1 + i % 3);
             w->set_property("foreColor", "#222222");
             return w;
         }},
        {"CompiledPictureBox",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledPictureBox>(p, "picture", "#000000", 270, 10, 60, 60);
             w->display_bg_image("back.png", 60, 60);
             w->display_image("icon.png", 24, 24, at(30, 30), "center", "MiddleCenter");
             w->set_property("image/imageAlign", i % 2 ? "TopLeft" : "BottomRight");
             w->set_property("posY", 12);
             return w;
         }},
        {"CompiledTextBox",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledTextBox>(p, "text", "#ffffff", 10, 110, 120, 24);
             w->display_text("entry " + std::to_string(i), at(0, 0), "DejaVu Sans Mono", 10, "#000000", false,
                             false);
             w->set_property("text", "typed " + std::to_string(i));
             w->set_property("textFont/bold", i % 2 == 0);
             w->set_property("foreColor", "#000080");
             return w;
         }},
        {"CompiledNumericUpDown",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledNumericUpDown>(p, "spin", "#ffffff", "#000000", 140, 110, 80, 24);
             w->display_spinner(0, 100, 1, "right", Value(), i % 100, Value());
             w->set_property("value", (i + 1) % 100);
             w->set_property("maximum", 200);
             return w;
         }},
        {"CompiledCombobox",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledCombobox>(p, "combo", 230, 110, 100, 24);
             w->display_combobox("DejaVu Sans", 10, false, false, Value::list({"one", "two", std::to_string(i)}),
                                 "readonly", "left");
             w->set_property("textFont/size", 9 + i % 2);
             w->set_property("posX", 232);
             return w;
         }},
        {"CompiledListbox",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledListbox>(p, "list", "#ffffff", 10, 140, 100, 60);
             w->display_listbox(Value::list({"alpha", "beta", "gamma", std::to_string(i)}), "DejaVu Sans", 9, false,
                                false, "#000000");
             w->set_property("value", Value::list({"delta", std::to_string(i)}));
             w->set_property("textFont/size", 8 + i % 3);
             return w;
         }},
        {"CompiledTableLayout",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledTableLayout>(p, "table", "#ffffff", 120, 140, 200, 80);
             w->configure_columns(Value::list({"name", "amount"}));
             w->add_column("name", "Name", 120, "w");
             w->add_column("amount", "Amount", 60, "e");
             w->add_row(Value::list({"first", i}), "DejaVu Sans", 9, false, false, "#000000");
             w->add_row(Value::list({"second", i + 1}), "DejaVu Sans", 11, true, false, "#aa0000");
             w->set_property("foreColor", "#003300");
             w->set_property("textFont/size", 10);
             return w;
         }},
        {"CompiledProgressBar",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledProgressBar>(p, "progress", "#dddddd", 10, 210, 150, 16);
             w->display_progressbar("#3366cc", 0, 100, 5, i % 100);
             w->set_property("value", (i + 7) % 100);
             w->set_property("foreColor", i % 2 ? "#cc3366" : "#3366cc");
             return w;
         }},
        {"CompiledCalendar",
         [](CompiledPanel& p, int i) -> Made {
             auto w = make<CompiledCalendar>(p, "calendar", "#fffaf0", 340, 10, 230, 200, 2024, 1 + i % 12, 15,
                                             "DD.MM.yyyy hh:mm:ss");
             w->display_calendar("DejaVu Sans", 9, false, false, "#123456", "1/1/2024", "31/12/2024", i % 24, 30, 0);
             w->set_property("foreColor", "#333333");
             return w;
         }},
    };
    return all;
}

// The classes of the table that have no entry above, on purpose: Screen is
// the window every panel sits on, and CompiledColorPicker's only content is
// a modal dialog.
constexpr std::string_view kNotSoaked[] = {"Screen", "CompiledColorPicker"};

// Prints the soak's classes; 1 when they and the table's differ, each
// difference named on stderr.
int list_classes() {
    for (const Kind& k : kinds()) std::printf("%s\n", k.name);
    std::fflush(stdout);
    int status = 0;
    for (const vistrel::ClassInterface& c : vistrel::interface_classes()) {
        bool listed = false;
        for (const Kind& k : kinds()) listed = listed || c.name == k.name;
        for (const std::string_view n : kNotSoaked) listed = listed || c.name == n;
        if (listed) continue;
        std::fprintf(stderr, "vistrel_soak: the class %.*s of the table has no soak entry\n",
                     static_cast<int>(c.name.size()), c.name.data());
        status = 1;
    }
    for (const Kind& k : kinds())
        if (!vistrel::find_class(k.name)) {
            std::fprintf(stderr, "vistrel_soak: the soak entry %s is no class of the table\n", k.name);
            status = 1;
        }
    return status;
}

enum class Order { Children, Parent, Mixed };
constexpr const char* kOrderNames[] = {"children", "parent", "mixed"};

void cycle(vistrel::Screen& screen, const std::vector<const Kind*>& chosen, Order order, int i) {
    auto panel = std::make_unique<vistrel::CompiledPanel>(screen, "p", "#336699", 10, 10, 580, 260);
    std::vector<Made> widgets;
    widgets.reserve(chosen.size());
    for (const Kind* k : chosen) widgets.push_back(k->make(*panel, i));
    for (Made& w : widgets) w->bind("<Button-1>", [] {});
    panel->set_property("backColor", i % 2 ? "#336699" : "#663399");
    vistrel::process_events();
    switch (order) {
        case Order::Children:
            widgets.clear();
            panel.reset();
            break;
        case Order::Parent:
            panel.reset();
            widgets.clear();
            break;
        case Order::Mixed:
            for (std::size_t k = static_cast<std::size_t>(i % 2); k < widgets.size(); k += 2) widgets[k].reset();
            panel.reset();
            widgets.clear();
            break;
    }
    vistrel::process_events();
}

// Least-squares slope of `y` over `x`, per 1,000.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= static_cast<double>(x.size());
    my /= static_cast<double>(x.size());
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    return sxy / sxx * 1000.0;
}

struct Growth {
    double resident;  // KiB per 1,000 cycles
    double heap;
};

// The growth over `cycles` cycles, after a short warm-up in this order (the
// first cycles after a change of order settle what the other order left).
Growth run(vistrel::Screen& screen, const std::vector<const Kind*>& chosen, Order order, int cycles) {
    constexpr int kWarmUp = 100;
    std::vector<double> at, resident, heap;
    for (int i = 0; i < kWarmUp + cycles; ++i) {
        cycle(screen, chosen, order, i);
        if (i >= kWarmUp && (i - kWarmUp) % 20 == 0) {
            at.push_back(i);
            resident.push_back(rss_kib());
            heap.push_back(heap_kib());
        }
    }
    return {slope(at, resident), slope(at, heap)};
}

int usage() {
    std::fprintf(stderr,
                 "usage: vistrel_soak [--class NAME]... [--order children|parent|mixed]... [--cycles N] | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const Kind*> chosen;
    std::vector<Order> orders;
    int cycles = 0;
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "--list") return list_classes();
        if (a + 1 >= argc) return usage();
        const std::string_view value = argv[++a];
        if (arg == "--class") {
            const Kind* found = nullptr;
            for (const Kind& k : kinds())
                if (value == k.name) found = &k;
            if (!found) {
                std::fprintf(stderr, "vistrel_soak: no class %.*s (CompiledColorPicker has no soak: its content "
                                     "is a modal dialog)\n",
                             static_cast<int>(value.size()), value.data());
                return 2;
            }
            chosen.push_back(found);
        } else if (arg == "--order") {
            int o = 0;
            while (o < 3 && value != kOrderNames[o]) ++o;
            if (o == 3) return usage();
            orders.push_back(static_cast<Order>(o));
        } else if (arg == "--cycles") {
            cycles = std::atoi(std::string(value).c_str());
            if (cycles < 500) {
                std::fprintf(stderr, "vistrel_soak: at least 500 cycles\n");
                return 2;
            }
        } else {
            return usage();
        }
    }
    if (chosen.empty())
        for (const Kind& k : kinds()) chosen.push_back(&k);
    if (orders.empty()) orders = {Order::Children, Order::Parent, Order::Mixed};
    // One class alone is quicker per cycle, and its growth per cycle smaller.
    if (cycles == 0) cycles = chosen.size() == 1 ? 2000 : 1000;

    std::string templ = (fs::temp_directory_path() / "vistrel-soak-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 2;
    const fs::path work = templ;
    fs::create_directory(work / "resources");
    fs::current_path(work);
    if (!write_png("icon.png", 16, 200, 40, 40) || !write_png("back.png", 48, 40, 120, 200)) {
        std::fprintf(stderr, "vistrel_soak: cannot write the images\n");
        return 2;
    }

    int status = 0;
    try {
        vistrel::Screen screen(1, "soak", 600, 300, "#ffffff");
        vistrel::process_events();
        // The warm-up: Tcl's and Tk's tables, caches and the allocator's
        // pools grow to their working size in the first cycles, in every
        // order, before anything is measured. Half as many left the first
        // order measured some 35 KiB per 1,000 cycles above the others.
        for (int i = 0; i < cycles; ++i)
            cycle(screen, chosen, orders[static_cast<std::size_t>(i) % orders.size()], i);
        const std::string label = chosen.size() == 1 ? chosen[0]->name : "every class";
        for (const Order order : orders) {
            const Growth g = run(screen, chosen, order, cycles);
            const bool over = g.resident >= kGoalKiBPer1000;
            if (over) status = 1;
            std::printf("%-22s %-8s %5d cycles: %7.1f KiB per 1,000 cycles (heap in use %7.1f)%s\n",
                        label.c_str(), kOrderNames[static_cast<int>(order)], cycles, g.resident, g.heap,
                        over ? "  ABOVE THE GOAL" : "");
            std::fflush(stdout);
        }
        std::printf("goal: under %.0f KiB per 1,000 cycles for every class and order\n", kGoalKiBPer1000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vistrel_soak: %s\n", e.what());
        status = 2;
    }
    fs::current_path(work.parent_path());
    fs::remove_all(work);
    return status;
}
