// The typed signatures' default arguments against the calling-by-name table.
// A member-function pointer carries no default arguments, so the build cannot
// compare them; this test reads every typed declaration the table names from
// the headers and compares its parameters with the row, one by one. Whatever
// it cannot find or read is a failure too, so the check never passes by
// skipping a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/binding.hpp"
#include "core/defaults.hpp"

using namespace vistrel;

namespace {

// Counts letters, digits and underscores. The cast keeps `std::isalnum` defined for bytes above
// 127, which are negative where plain char is signed.
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Strips spaces, tabs and newlines from both ends. Blank input gives the empty string, which
// callers test for.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\n");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t\n") - b + 1));
}

// The index just past the string or character literal that starts at `i`.
std::size_t skip_literal(std::string_view s, std::size_t i) {
    // A backslash skips the next character, so an escaped quote does not end the literal. An
    // unterminated literal returns `size() + 1`, past the end, which stops the callers' loops.
    const char quote = s[i];
    for (++i; i < s.size() && s[i] != quote; ++i)
        if (s[i] == '\\') ++i;
    return i + 1;
}

// A header's text with its comments blanked (lines and literals kept).
std::string without_comments(std::string s) {
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '"' || s[i] == '\'') {
            i = skip_literal(s, i);
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') s[i++] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            for (; i < end; ++i)
                if (s[i] != '\n') s[i] = ' ';
        } else {
            ++i;
        }
    }
    return s;
}

// The index of the bracket closing the one at `open`.
std::size_t closing(std::string_view s, std::size_t open) {
    // Any of ( { [ opens and any of ) } ] closes, without checking that they pair. The close that
    // brings the depth back to zero is returned. Example: for "f(a[1])" from index 1, the depth
    // goes 1, 2, 1, 0, and index 6 is returned. Literals are skipped, so brackets in strings don't
    // count. npos means the text ended first.
    int depth = 0;
    for (std::size_t i = open; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = skip_literal(s, i);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if ((c == ')' || c == '}' || c == ']') && --depth == 0) return i;
        ++i;
    }
    return std::string_view::npos;
}

// One class or struct definition: the header it was found in, its body text, and the last name
// component of each base listed after the colon.
struct ClassText {
    std::string header;
    std::string body;  // between the class's braces
    std::vector<std::string> bases;
};

struct Headers {
    std::map<std::string, std::string> texts;  // file (relative) -> text without comments
    // Keyed by class name. A vector is used because one name may be defined in several headers or
    // namespaces, which `find_member` reports as an error.
    std::map<std::string, std::vector<ClassText>> classes;
};

// Reads every .hpp under VISTREL_HEADER_DIR, keyed by its path relative to that directory and with
// comments blanked. It then collects the class and struct definitions from those texts.
Headers read_headers() {
    Headers h;
    const std::filesystem::path root = VISTREL_HEADER_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        h.texts[entry.path().lexically_relative(root).string()] = without_comments(text.str());
    }
    // Matches class or struct, an optional VISTREL_API and final, and an optional base clause, up
    // to the opening brace. A forward declaration such as "class A;" never matches, because the
    // base clause excludes ; and { and a brace must follow.
    static const std::regex definition(R"(\b(?:class|struct)\s+(?:VISTREL_API\s+)?(\w+)\s*(?:final\s*)?(:[^{;]*)?\{)");
    // Takes the last component of each comma-separated base, so both "public vistrel::Widget" and
    // "Widget" give Widget.
    static const std::regex base(R"((?:^|,)\s*(?:public|protected|private)?\s*(?:virtual\s+)?(?:[\w]+::)*(\w+))");
    for (const auto& [file, text] : h.texts) {
        for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m) {
            // The match ends at the brace, so its position plus its length minus one is the index
            // of the {.
            const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
            const std::size_t close = closing(text, open);
            // A definition whose brace never closes is skipped.
            if (close == std::string::npos) continue;
            ClassText c{file, text.substr(open + 1, close - open - 1), {}};
            // Group 2 starts with the colon, which `substr(1)` drops.
            const std::string bases = (*m)[2].matched ? (*m)[2].str().substr(1) : "";
            for (std::sregex_iterator b(bases.begin(), bases.end(), base); b != end; ++b)
                c.bases.push_back((*b)[1].str());
            h.classes[(*m)[1].str()].push_back(std::move(c));
        }
    }
    return h;
}

// Whether the brace at `open` opens a namespace.
bool namespace_brace(std::string_view s, std::size_t open) {
    // Looks back to the previous ; { or } and checks whether the text in between ends in
    // `namespace`. An optional, possibly qualified name may follow, so anonymous and named
    // namespaces both count.
    static const std::regex opener(R"(namespace(\s+[\w:]+)?\s*$)");
    if (open == 0) return false;
    const std::size_t from = s.find_last_of(";{}", open - 1);
    // With no earlier delimiter, `from` is npos and `from + 1` wraps to 0 in size_t arithmetic, so
    // the slice runs from the start.
    const std::string before(s.substr(from == std::string_view::npos ? 0 : from + 1, open - (from + 1)));
    return std::regex_search(before, opener);
}

// The parameter lists of the declarations of `name` in `s` outside any brace
// but a namespace's (a class body's members, or a header's free functions),
// deleted ones left out.
std::vector<std::string> declarations(std::string_view s, std::string_view name) {
    // Keeps a stack of open braces, so a name inside a function body, nested class or initializer
    // is not collected. Only text under no brace, or under namespace braces alone, counts. A class
    // body is passed without its own braces, so its members sit at this level.
    std::vector<std::string> found;
    std::vector<bool> braces;  // open braces; true for a namespace's
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = skip_literal(s, i);
            continue;
        }
        if (c == '{') braces.push_back(namespace_brace(s, i));
        if (c == '}' && !braces.empty()) braces.pop_back();
        // True when every open brace belongs to a namespace, including when none is open.
        const bool top = std::find(braces.begin(), braces.end(), false) == braces.end();
        // The name must start an identifier and must not follow ., ~, : or >. This rules out
        // member access, destructors and qualified names, so a constructor lookup does not match
        // ~Name.
        if (top && s.compare(i, name.size(), name) == 0 && (i == 0 || !ident_char(s[i - 1])) &&
            (i == 0 || std::string_view(".~:>").find(s[i - 1]) == std::string_view::npos)) {
            std::size_t open = i + name.size();
            while (open < s.size() && std::isspace(static_cast<unsigned char>(s[open]))) ++open;
            if (open < s.size() && s[open] == '(') {
                const std::size_t close = closing(s, open);
                // An unbalanced parenthesis ends the whole scan.
                if (close == std::string_view::npos) break;
                // The text between the closing parenthesis and the next ; or { holds trailers such
                // as "= delete", which exclude the declaration. If neither character follows,
                // `substr` clamps the length and takes the rest.
                const std::size_t end = s.find_first_of(";{", close);
                const std::string after(s.substr(close + 1, end - close - 1));
                if (after.find("delete") == std::string::npos)
                    found.emplace_back(s.substr(open + 1, close - open - 1));
                // Resumes after the parameter list, so names inside default arguments are not
                // taken for declarations.
                i = close + 1;
                continue;
            }
        }
        // Whole identifiers are skipped at once, so a name is tried only where an identifier
        // starts. For example, display is never found inside redisplay.
        if (!ident_char(c)) ++i;
        else  // a whole identifier: a name only matches from its start
            while (i < s.size() && ident_char(s[i])) ++i;
    }
    return found;
}

// One parameter as written: its name, and its default trimmed, or nullopt when it has none.
struct TypedParameter {
    std::string name;
    std::optional<std::string> default_text;  // as written after "="
};

// A parameter list split into names and defaults; nullopt when a parameter
// has no name.
std::optional<std::vector<TypedParameter>> parse_parameters(std::string_view list) {
    // Splits at commas outside any bracket, counting < and > as brackets so template arguments
    // stay whole. The loop runs one step past the end and treats that step as a comma, which
    // pushes the last piece.
    std::vector<std::string> pieces;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && (list[i] == '"' || list[i] == '\'')) {
            // `skip_literal` returns one past the closing quote; the minus one cancels the loop's
            // `++i`.
            i = skip_literal(list, i) - 1;
            continue;
        }
        const char c = i < list.size() ? list[i] : ',';
        if (c == '(' || c == '{' || c == '[' || c == '<') ++depth;
        if (c == ')' || c == '}' || c == ']' || c == '>') --depth;
        if (c == ',' && depth == 0) {
            pieces.push_back(trim(list.substr(start, i - start)));
            start = i + 1;
        }
    }
    std::vector<TypedParameter> params;
    // An empty list or a lone void gives a single piece, which is read as no parameters.
    if (pieces.size() == 1 && (pieces[0].empty() || pieces[0] == "void")) return params;
    // Group 1 is the type, ending in a non-word character such as a space, & or *. Group 2 is the
    // name, and group 3 is everything after =. For "const Value& day = 14", the name is day and
    // the default is 14.
    static const std::regex declarator(R"(^([^=]*[^\w=])?(\w+)\s*(?:=\s*([\s\S]+))?$)");
    for (const std::string& piece : pieces) {
        std::smatch m;
        // A parameter with no type before its name (a lone "int") or no name at all (a bare "const
        // Value&") does not fit. The whole list is then unreadable.
        if (!std::regex_match(piece, m, declarator) || !m[1].matched || trim(m[1].str()).empty()) return std::nullopt;
        params.push_back({m[2].str(), m[3].matched ? std::optional(trim(m[3].str())) : std::nullopt});
    }
    return params;
}

// A typed default in the table's terms. `text` matters only for Text, and a non-empty `error`
// marks a default that could not be interpreted.
struct Meaning {
    Parameter::Default kind = Parameter::Default::Required;
    std::string text;
    std::string error;  // set when the default cannot be read
};

// What a typed default gives a call: none, false or a text.
Meaning meaning_of(std::string_view parameter, std::string_view d) {
    using D = Parameter::Default;
    // All three spellings mean that no value is passed.
    if (d == "{}" || d == "nullptr" || d == "none") return {D::None, {}, {}};
    if (d == "false") return {D::False, {}, {}};
    // A string literal counts only if it holds no inner quote or backslash, so its text is exactly
    // what lies between the quotes: "hh:mm" gives hh:mm.
    if (d.size() >= 2 && d.front() == '"' && d.back() == '"' &&
        d.substr(1, d.size() - 2).find_first_of("\"\\") == std::string_view::npos)
        return {D::Text, std::string(d.substr(1, d.size() - 2)), {}};
    std::string_view id = d;
    // The constant is accepted with or without its namespace qualifier.
    if (id.starts_with("vistrel::")) id.remove_prefix(9);
    // A named constant is accepted only for the parameter its entry names. The same constant on
    // another parameter is reported, not compared.
    for (const detail::NamedTextDefault& k : detail::kTextDefaults) {
        if (k.identifier != id) continue;
        if (k.parameter != parameter) return {D::Text, {}, "is the default of '" + std::string(k.parameter) + "'"};
        return {D::Text, std::string(k.text), {}};
    }
    // Anything else, such as a number or an expression, is reported. `compare` checks `error`
    // before `kind`, so the kind given here is never compared.
    return {D::Text, {}, "cannot be read: a default is {}, nullptr, none, false, a string literal or a constant of "
                         "detail::kTextDefaults"};
}

// Renders a default for failure messages; only Text is shown quoted.
std::string describe(Parameter::Default kind, std::string_view text) {
    switch (kind) {
        case Parameter::Default::Required: return "no default";
        case Parameter::Default::None: return "none";
        case Parameter::Default::False: return "false";
        case Parameter::Default::Text: return "'" + std::string(text) + "'";
    }
    return {};
}

// Every difference between the typed declaration `list` and the row `params`
// of `where` ("CompiledButton.display_image()").
void compare(const std::string& where, const std::string& list, std::span<const Parameter> params,
             std::vector<std::string>& failures) {
    // Stops at a mismatch in count, because positions no longer pair up after one. Otherwise every
    // position is compared, and each difference adds its own failure.
    const auto typed = parse_parameters(list);
    if (!typed) {
        failures.push_back(where + ": cannot read the typed parameter list (" + list + ")");
        return;
    }
    if (typed->size() != params.size()) {
        failures.push_back(where + ": the typed declaration has " + std::to_string(typed->size()) +
                           " parameters, the table " + std::to_string(params.size()));
        return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const TypedParameter& t = (*typed)[i];
        const Parameter& row = params[i];
        const std::string at = where + " parameter " + std::to_string(i + 1) + " '" + std::string(row.name) + "': ";
        // With different names, the two defaults belong to different parameters, so the default is
        // not checked.
        if (t.name != row.name) {
            failures.push_back(at + "the typed declaration names it '" + t.name + "'");
            continue;
        }
        const std::string wanted = describe(row.kind, row.text);
        // A typed parameter with no default passes only when the row is required too.
        if (!t.default_text) {
            if (!row.required()) failures.push_back(at + "typed: no default, table: " + wanted);
            continue;
        }
        // The name lets `meaning_of` check that a named constant belongs to this parameter; both
        // names are equal at this point.
        const Meaning m = meaning_of(t.name, *t.default_text);
        if (!m.error.empty())
            failures.push_back(at + "the typed default '" + *t.default_text + "' " + m.error);
        else if (m.kind != row.kind || m.text != row.text)
            failures.push_back(at + "typed: " + describe(m.kind, m.text) + " (= " + *t.default_text +
                               "), table: " + wanted);
    }
}

// The one declaration of `name` in the class `cls` or, when it has none,
// the nearest base that has; an error naming what is wrong otherwise.
std::string find_member(const Headers& h, const std::string& cls, std::string_view name, std::string& error) {
    // Exactly one definition must exist. With none or several, the member cannot be tied to a
    // single body.
    const auto it = h.classes.find(cls);
    if (it == h.classes.end() || it->second.size() != 1) {
        error = it == h.classes.end() ? "no definition of class " + cls + " in the headers"
                                      : "class " + cls + " is defined more than once in the headers";
        return {};
    }
    const ClassText& c = it->second.front();
    const std::vector<std::string> found = declarations(c.body, name);
    // Overloads in one class are an error, since the row could not be paired with one of them.
    if (found.size() > 1) {
        error = cls + " (" + c.header + ") declares " + std::string(name) + " more than once";
        return {};
    }
    if (found.size() == 1) return found.front();
    // Bases are searched in the order written, skipping those with no definition. The first base
    // that yields a single declaration wins, and a base's own errors are dropped so a later base
    // can still match.
    for (const std::string& base : c.bases) {
        if (!h.classes.contains(base)) continue;
        std::string base_error;
        std::string list = find_member(h, base, name, base_error);
        if (base_error.empty()) return list;
    }
    error = "no declaration of " + std::string(name) + " in " + cls + " (" + c.header + ") or its bases";
    return {};
}

}  // namespace

// Checks each interface class's constructor, looked up under the class's own name, and each of its
// operations. It then checks the free functions, which must be declared exactly once across all
// headers. Failures are gathered and reported one per ADD_FAILURE, so a single run lists every
// mismatch.
TEST(TypedDefaults, EveryTypedDeclarationMatchesItsRow) {
    const Headers headers = read_headers();
    // Stops at once when the header directory is wrong or empty, instead of reporting every lookup
    // as a failure.
    ASSERT_TRUE(headers.texts.contains("vistrel.hpp")) << "no headers under " << VISTREL_HEADER_DIR;
    std::vector<std::string> failures;
    for (const ClassInterface& c : interface_classes()) {
        const std::string cls(c.name);
        std::string error;
        const std::string ctor = find_member(headers, cls, cls, error);
        if (error.empty()) compare(cls + "()", ctor, c.constructor, failures);
        else failures.push_back(cls + "(): " + error);
        for (const Operation& op : c.operations) {
            const std::string where = cls + "." + std::string(op.name) + "()";
            // `error` is shared across lookups, so it is cleared before each one.
            error.clear();
            const std::string list = find_member(headers, cls, op.name, error);
            if (error.empty()) compare(where, list, op.parameters, failures);
            else failures.push_back(where + ": " + error);
        }
    }
    for (const Operation& f : interface_functions()) {
        const std::string where = std::string(f.name) + "()";
        std::vector<std::string> found;
        // Each header's whole text is searched. A declaration inside a class body there is not
        // collected, because its brace is no namespace's.
        for (const auto& [file, text] : headers.texts)
            for (std::string& list : declarations(text, f.name)) found.push_back(std::move(list));
        if (found.size() == 1) compare(where, found.front(), f.parameters, failures);
        else failures.push_back(where + ": " + std::to_string(found.size()) + " declarations in the headers, not one");
    }
    for (const std::string& f : failures) ADD_FAILURE() << f;
}
