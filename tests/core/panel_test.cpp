/*
 * Checks CompiledPanel, a Tk frame placed on its parent with the place manager, and the property
 * protocol it inherits from CompiledWidget. Property changes are stored in an ordered map and then
 * passed to a hook that reconfigures the frame: positions re-place it, sizes set frame options,
 * colour sets its background. A Recorder subclass captures what the hook receives, showing how
 * "record/key" paths are split, which paths fail before anything is stored, and that stored
 * records are shared with whoever reads them. The last test checks that text from outside reaches
 * Tk as a single argument value.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using vistrel::testing::TkTest;

namespace {

class PanelTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        // The panel is a child of the screen root, at 10,20 and 200 by 100, with id "p1".
        panel = std::make_unique<CompiledPanel>(*screen, "p1", "#336699", 10, 20, 200, 100);
    }
    // Reads one option of the panel's place geometry, such as "-x" or "-width".
    std::string place(const std::string& key) { return place_value(panel->path(), key); }
    std::unique_ptr<CompiledPanel> panel;
};

}  // namespace

TEST_F(PanelTest, ConstructionPlacesAColouredFrame) {
    EXPECT_EQ(tk({"winfo", "class", panel->path()}), "Frame");
    EXPECT_EQ(tk({"winfo", "parent", panel->path()}), ".");
    EXPECT_EQ(cget(panel->path(), "-bg"), "#336699");
    EXPECT_EQ(cget(panel->path(), "-width"), "200");
    for (const auto& [k, v] : {std::pair{"-x", "10"}, {"-y", "20"}, {"-width", "200"}, {"-height", "100"}})
        EXPECT_EQ(place(k), v) << k;
    // Keys come back in insertion order, so the constructor's order is part of what is checked.
    EXPECT_EQ(panel->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "posX", "posY", "backColor"}));
    EXPECT_EQ(panel->get_property("id"), Value("p1"));
}

TEST_F(PanelTest, PositionChangesMoveAndKeepThePlacedSize) {
    // Moving on one axis re-places the frame but keeps the other coordinate and the placed size.
    panel->set_property("posX", 30);
    EXPECT_EQ(place("-x"), "30");
    EXPECT_EQ(place("-y"), "20");
    panel->set_property("posY", 45);
    EXPECT_EQ(place("-x"), "30");
    EXPECT_EQ(place("-y"), "45");
    EXPECT_EQ(place("-width"), "200");
    // Pending geometry is applied only on update, so winfo is read after it.
    update();
    EXPECT_EQ(tk({"winfo", "x", panel->path()}), "30");
    EXPECT_EQ(tk({"winfo", "width", panel->path()}), "200");
}

TEST_F(PanelTest, SizeChangesSetTheFrameOptionButNotThePlacedSize) {
    panel->set_property("width", 300);
    panel->set_property("height", 150);
    EXPECT_EQ(panel->get_property("width"), Value(300));
    EXPECT_EQ(cget(panel->path(), "-width"), "300");
    EXPECT_EQ(cget(panel->path(), "-height"), "150");
    update();
    // The place -width and -height, still 200 by 100, win over the frame's own requested size.
    EXPECT_EQ(tk({"winfo", "width", panel->path()}), "200");
    EXPECT_EQ(tk({"winfo", "height", panel->path()}), "100");
}

TEST_F(PanelTest, ColourChangeRecoloursOnlyThePanel) {
    // A panel can be the parent of another panel, giving a nested frame.
    CompiledPanel child(*panel, "c", "#00ff00", 1, 1, 10, 10);
    EXPECT_EQ(tk({"winfo", "parent", child.path()}), panel->path());
    panel->set_property("backColor", "#000000");
    EXPECT_EQ(cget(panel->path(), "-bg"), "#000000");
    EXPECT_EQ(cget(child.path(), "-bg"), "#00ff00");
}

TEST_F(PanelTest, RefusedPositionBlocksTheOtherCoordinateUntilMended) {
    // The refused value is still stored, as the following get_property shows.
    EXPECT_THROW(panel->set_property("posY", "down"), ToolkitError);
    EXPECT_EQ(panel->get_property("posY"), Value("down"));
    // Moving x fails while y holds "down", which shows that re-placing sends both stored
    // coordinates; x stays at 10.
    EXPECT_THROW(panel->set_property("posX", 5), ToolkitError);
    EXPECT_EQ(place("-x"), "10");
    panel->set_property("posY", 7);
    panel->set_property("posX", 5);
    EXPECT_EQ(place("-x"), "5");
    EXPECT_EQ(place("-y"), "7");
}

TEST(PanelConstruction, RefusedValuesFailAndLeaveNoWindow) {
    Screen screen(1, "t", 200, 200, "#ffffff");
    const std::string before = screen.tk_call({"winfo", "children", "."});
    // Each bad colour, size or position throws, and the root's child list is unchanged, so no
    // half-built frame is left behind.
    EXPECT_THROW(CompiledPanel(screen, 1, "nocolour", 0, 0, 10, 10), ToolkitError);
    EXPECT_THROW(CompiledPanel(screen, 1, "#000000", 0, 0, "wide", 10), ToolkitError);
    EXPECT_THROW(CompiledPanel(screen, 1, "#000000", "left", 0, 10, 10), ToolkitError);
    EXPECT_EQ(screen.tk_call({"winfo", "children", "."}), before);
}

// ---- The property protocol, shown on the panel ----

namespace {

// A widget that records what its hook receives.
class Recorder : public CompiledWidget {
public:
    explicit Recorder(const Window& win) : CompiledWidget(win, "rec") {
        // textFont is a record and can take "textFont/key" paths; posX, items and id are flat
        // values of other kinds.
        properties_ = PropertyMap{{"id", id_}, {"posX", 1}, {"textFont", Value::map({{"textAlign", ""}})},
                                  {"items", Value::list({1})}};
    }
    void process_set_property(std::string_view name, const Value& value, const Value& sub = {}) override {
        calls.push_back({std::string(name), value, sub});
        // The throw comes after the value is stored, which the shared-records test relies on.
        if (name == "fail") throw ToolkitError("refused");
    }
    struct Call {
        std::string name;
        Value value;
        Value sub;
    };
    std::vector<Call> calls;
};

}  // namespace

TEST_F(PanelTest, ProtocolStoresThenCallsTheHook) {
    Recorder r(*screen);
    // The path splits at the slash: the hook gets the record name as name and the key as sub.
    r.set_property("textFont/textAlign", "BottomRight");
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].name, "textFont");
    EXPECT_EQ(r.calls[0].value, Value("BottomRight"));
    EXPECT_EQ(r.calls[0].sub, Value("textAlign"));
    EXPECT_EQ(r.get_property("textFont/textAlign"), Value("BottomRight"));

    r.set_property("textFont/weight", "bold");  // a new record key is appended
    EXPECT_EQ(r.get_property("textFont").as_map().keys(), (std::vector<std::string>{"textAlign", "weight"}));
    // The text after a trailing slash is the key, here the empty string.
    r.set_property("textFont/", 1);  // the empty key
    EXPECT_EQ(r.get_property("textFont/"), Value(1));
    EXPECT_EQ(r.calls.back().sub, Value(""));

    r.set_property("other", 2);
    EXPECT_EQ(r.calls.back().name, "other");
    // A flat name passes a none sub.
    EXPECT_TRUE(r.calls.back().sub.is_none());
    EXPECT_EQ(r.properties().keys().back(), "other");

    r.set_property("ID", 3);  // only the exact name is the id
    EXPECT_EQ(r.calls.back().name, "ID");
    const auto before = r.calls.size();
    // Setting "id" neither calls the hook nor replaces the stored id, which stays "rec".
    r.set_property("id", 9);
    EXPECT_EQ(r.calls.size(), before);
    EXPECT_EQ(r.get_property("id"), Value("rec"));
}

TEST_F(PanelTest, BadPathsFailBeforeAnythingIsStored) {
    Recorder r(*screen);
    const PropertyMap before = r.properties();
    struct Case {
        const char* name;
        const char* kind;
    } cases[] = {
        {"a/b/c", "bad path"},   {"textFont/x/y", "bad path"}, {"nothing/k", "missing key"},
        {"/k", "missing key"},   {"posX/k", "wrong type"},     {"items/k", "wrong type"},
        {"id/k", "wrong type"},
    };
    for (const auto& c : cases) {
        try {
            r.set_property(c.name, 1);
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const BadPathError& e) {
            EXPECT_STREQ(c.kind, "bad path") << c.name;
            EXPECT_STREQ(e.what(), "too many values to unpack (expected 2)");
        } catch (const MissingKeyError& e) {
            EXPECT_STREQ(c.kind, "missing key") << c.name;
            // The reported key is the text before the slash, so "/k" reports "".
            EXPECT_EQ(e.key(), std::string(c.name).substr(0, std::string(c.name).find('/')));
        } catch (const WrongTypeError&) {
            EXPECT_STREQ(c.kind, "wrong type") << c.name;
        }
        EXPECT_THROW(r.get_property(c.name), Error) << c.name;
    }
    EXPECT_TRUE(r.calls.empty());
    // Every failing case was rejected before storing or calling the hook.
    EXPECT_EQ(r.properties(), before);
    EXPECT_THROW(r.get_property("textFont/absent"), MissingKeyError);
    EXPECT_THROW(r.get_property("absent"), MissingKeyError);
}

TEST_F(PanelTest, RecordsAreSharedAndFailedValuesStayStored) {
    Recorder r(*screen);
    Value record = r.get_property("textFont");
    // get_property returns the live record, so editing it changes the stored value without going
    // through the hook.
    record.as_map().set("textAlign", "TopLeft");  // the host edits the live record
    EXPECT_EQ(r.get_property("textFont/textAlign"), Value("TopLeft"));
    EXPECT_TRUE(r.calls.empty());

    EXPECT_THROW(r.set_property("fail", 5), ToolkitError);
    EXPECT_EQ(r.get_property("fail"), Value(5));

    // A path whose record is the panel's flat value fails without storing.
    EXPECT_THROW(panel->set_property("posX/k", 1), WrongTypeError);
    EXPECT_EQ(panel->get_property("posX"), Value(10));
    // A name the panel does not know is stored at the end of the map and leaves the placement
    // alone.
    panel->set_property("custom", Value::list({1, 2}));
    EXPECT_EQ(panel->properties().keys().back(), "custom");
    EXPECT_EQ(place("-x"), "10");
}

TEST_F(PanelTest, OutsideTextReachesTkLiterally) {
    const std::string evil = "[exec touch /tmp/vistrel-pwned2]";
    // Bracket and dollar text is refused as a colour or coordinate but stored as it is; the frame
    // keeps its old colour.
    EXPECT_THROW(panel->set_property("backColor", evil), ToolkitError);
    EXPECT_THROW(panel->set_property("posX", "$x{"), ToolkitError);
    EXPECT_EQ(panel->get_property("backColor"), Value(evil));
    EXPECT_EQ(cget(panel->path(), "-bg"), "#336699");
    // No file appears, so the bracketed text was handed to Tk as a value and never run as a
    // script.
    EXPECT_FALSE(std::ifstream("/tmp/vistrel-pwned2").good());
}
