// load_resource_image: formats, exact sizes, pixels, failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/image.hpp"
#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

class ImageTest : public ResourcesTest {
protected:
    std::unique_ptr<detail::Photo> load(const Value& name, const Value& w, const Value& h) {
        return detail::load_resource_image(screen->interp(), name, w, h);
    }
    std::string size_of(const std::string& photo) {
        return tk({"image", "width", photo}) + "x" + tk({"image", "height", photo});
    }
    bool exists(const std::string& photo) {
        const auto all = photos();
        return std::find(all.begin(), all.end(), photo) != all.end();
    }
};

}  // namespace

TEST_F(ImageTest, EveryFormatScalesToTheExactSizeWithItsColours) {
    write_image("a.png", "png", 100, 50);
    write_image("a.jpg", "jpeg", 100, 50);
    write_image("a.bmp", "bmp", 100, 50);
    write_gif("a.gif");
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"a.png", 100, 50}, {"a.png", 37, 81}, {"a.jpg", 100, 50}, {"a.jpg", 60, 40},
                 {"a.jpg", 20, 20},  {"a.jpg", 13, 7},  {"a.bmp", 30, 15},  {"a.gif", 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto photo = load(c.name, c.w, c.h);
        EXPECT_EQ(size_of(photo->name()), std::to_string(c.w) + "x" + std::to_string(c.h));
        // Squeezed, not cropped: both halves survive at any size.
        EXPECT_TRUE(near(pixel(photo->name(), 0, 0), kRed)) << tk({photo->name(), "get", 0, 0});
        EXPECT_TRUE(near(pixel(photo->name(), c.w - 1, c.h - 1), kBlue)) << tk({photo->name(), "get", c.w - 1, c.h - 1});
    }
}

TEST_F(ImageTest, AlphaReachesThePhotoAndOpaqueImagesStayOpaque) {
    write_image("clear.png", "png", 4, 2, kClear, kGreen, true);
    write_image("solid.png", "png", 4, 2, kRed, kGreen, false);
    const auto clear = load("clear.png", 4, 2);
    EXPECT_EQ(tk({clear->name(), "transparency", "get", 0, 0}), "1");
    EXPECT_EQ(pixel(clear->name(), 3, 1), kGreen);
    const auto solid = load("solid.png", 4, 2);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tk({solid->name(), "transparency", "get", x, 1}), "0") << x;
    EXPECT_EQ(pixel(solid->name(), 0, 0), kRed);
    EXPECT_EQ(pixel(solid->name(), 3, 1), kGreen);
}

TEST_F(ImageTest, NamesWithFoldersGoBelowTheResourcesFolder) {
    write_image("icons/ok.png", "png", 6, 6);
    EXPECT_EQ(size_of(load("icons/ok.png", 3, 3)->name()), "3x3");
    EXPECT_THROW(load("ok.png", 3, 3), ImageFileError);
}

TEST_F(ImageTest, EveryLoadMakesANewPhotoAndReleasingDeletesIt) {
    write_image("a.png", "png", 10, 10);
    auto first = load("a.png", 5, 5);
    auto second = load("a.png", 5, 5);
    const std::string name = first->name();
    EXPECT_NE(name, second->name());
    first.reset();
    EXPECT_FALSE(exists(name));
    EXPECT_TRUE(exists(second->name()));
}

TEST_F(ImageTest, FilesThatCannotBeDecodedFailNamingThePath) {
    // Large enough that a cut lands in the pixel data, past the headers.
    write_image("a.png", "png", 400, 200);
    write_image("a.jpg", "jpeg", 400, 200);
    write_image("a.bmp", "bmp", 400, 200);
    write_gif("a.gif");
    for (const char* name : {"a.png", "a.jpg", "a.bmp", "a.gif"}) {
        auto bytes = read_bytes(name);
        bytes.resize(bytes.size() * 2 / 3);
        write_bytes(std::string("cut_") + name, bytes);
        bytes = read_bytes(name);
        bytes.resize(20);
        write_bytes(std::string("head_") + name, bytes);
        bytes = read_bytes(name);
        for (std::size_t i = 0; i < 8; ++i) bytes[i] = 'x';
        write_bytes(std::string("bad_") + name, bytes);
    }
    write_bytes("empty.png", {});
    write_bytes("text.png", {'h', 'e', 'l', 'l', 'o'});
    std::filesystem::create_directory("resources/folder.png");

    const auto before = photos();
    for (const char* name : {"missing.png", "", "folder.png", "empty.png", "text.png", "cut_a.png", "cut_a.jpg",
                             "cut_a.bmp", "cut_a.gif", "head_a.png", "head_a.jpg", "head_a.bmp", "head_a.gif",
                             "bad_a.png", "bad_a.jpg", "bad_a.bmp", "bad_a.gif"}) {
        try {
            load(name, 10, 10);
            ADD_FAILURE() << "'" << name << "' loaded";
        } catch (const ImageFileError& e) {
            EXPECT_EQ(e.path(), (std::filesystem::path("resources") / name).string());
            EXPECT_NE(std::string(e.what()).find(e.path()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(photos(), before);
}

TEST_F(ImageTest, ArgumentsOfTheWrongKindFailBeforeAnyFileIsRead) {
    write_image("a.png", "png", 10, 10);
    const Value bad_sizes[] = {2.0, "2", Value(), 0, -3, true, Value::list({2})};
    for (const Value& bad : bad_sizes) {
        EXPECT_THROW(load("a.png", bad, 5), WrongTypeError) << bad.str();
        EXPECT_THROW(load("a.png", 5, bad), WrongTypeError) << bad.str();
    }
    for (const Value& bad : {Value(), Value(5), Value::list({"a.png"})})
        EXPECT_THROW(load(bad, 5, 5), WrongTypeError) << bad.str();
    // The kind is checked before the file: a bad size on a missing file is still a wrong type.
    EXPECT_THROW(load("missing.png", 0, 5), WrongTypeError);
}
