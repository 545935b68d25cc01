/*
 * Tests the dynamic Value type and PropertyMap from the public header. It covers truth, kinds kept
 * apart but equal as numbers, and the text form `str()` produces. It also covers containers shared
 * between copies, accessors refusing other kinds, insertion-ordered maps, and failure on
 * self-holding or very deep values.
 */
#include <gtest/gtest.h>

#include "vistrel.hpp"

using namespace vistrel;

// Empty text and empty containers are false, while the text "false" and a list holding 0 are true.
// Only emptiness and zero count, never the contents.
TEST(Value, TruthFollowsTheDynamicRules) {
    struct Case {
        Value v;
        bool truth;
    } cases[] = {
        {Value(), false},        {false, false},         {0, false},
        {0.0, false},            {"", false},            {Value(List{}), false},
        {Value(PropertyMap{}), false}, {true, true},     {-1, true},
        {0.5, true},             {"false", true},        {Value::list({0}), true},
        {Value::map({{"k", Value()}}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truth) << c.v.str();
}

TEST(Value, IntegersAndDoublesStayDistinct) {
    EXPECT_TRUE(Value(5).is_int());
    EXPECT_TRUE(Value(5.0).is_double());
    EXPECT_TRUE(Value(true).is_bool());
    EXPECT_TRUE(Value("x").is_string());
    // Numbers compare equal across int, double and bool, but text never equals a number.
    EXPECT_EQ(Value(5), Value(5.0));  // numeric equality across kinds
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value("5"), Value(5));
}

TEST(Value, TextForm) {
    EXPECT_EQ(Value(640).str(), "640");
    EXPECT_EQ(Value(-3).str(), "-3");
    // A whole double keeps its .0, so `str()` still tells 50.0 apart from the int 50.
    EXPECT_EQ(Value(50.0).str(), "50.0");
    EXPECT_EQ(Value(50.5).str(), "50.5");
    EXPECT_EQ(Value(0.1).str(), "0.1");
    EXPECT_EQ(Value("a b").str(), "a b");
    // Bool and none print as True and None. Containers quote their text items, as in [1, 'a',
    // 2.5].
    EXPECT_EQ(Value(true).str(), "True");
    EXPECT_EQ(Value().str(), "None");
    EXPECT_EQ(Value::list({1, "a", 2.5}).str(), "[1, 'a', 2.5]");
    EXPECT_EQ(Value::map({{"k", "v"}, {"n", 1}}).str(), "{'k': 'v', 'n': 1}");
    using namespace std::chrono;
    // A leap day at 13:05:09 prints as the date, a space and the zero-padded 24-hour time.
    EXPECT_EQ(Value(DateTime(local_days(2024y / 2 / 29) + 13h + 5min + 9s)).str(), "2024-02-29 13:05:09");
}

TEST(Value, ContainersAreSharedByReference) {
    Value record = Value::map({{"a", 1}});
    Value copy = record;
    // A copied Value shares its map: the key set through `copy` appears in `record`, and both
    // return the same object.
    copy.as_map().set("b", 2);
    EXPECT_EQ(record.as_map().size(), 2u);
    EXPECT_EQ(&record.as_map(), &copy.as_map());

    Value list = Value::list({1});
    Value alias = list;
    alias.as_list().push_back(2);
    EXPECT_EQ(list.as_list().size(), 2u);
}

TEST(Value, AccessorsRejectOtherKinds) {
    EXPECT_THROW(Value("x").as_int(), WrongTypeError);
    EXPECT_THROW(Value(1).as_string(), WrongTypeError);
    EXPECT_THROW(Value(1).as_map(), WrongTypeError);
    EXPECT_THROW(Value().as_list(), WrongTypeError);
    // A bool is accepted where an int is asked for and gives 1.
    EXPECT_EQ(Value(true).as_int(), 1);
}

TEST(PropertyMap, KeepsInsertionOrderAndReplacesInPlace) {
    PropertyMap m{{"id", 1}, {"width", 2}, {"height", 3}};
    // Replacing "width" keeps its slot, while the new key goes to the end.
    m.set("width", 20);
    m.set("new", 4);
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"id", "width", "height", "new"}));
    EXPECT_EQ(m.at("width"), Value(20));
    EXPECT_THROW(m.at("nope"), MissingKeyError);
    try {
        m.at("nope");
    } catch (const MissingKeyError& e) {
        EXPECT_EQ(e.key(), "nope");
    }
}

TEST(PropertyMap, LargeMapsStayOrderedAndFindable) {
    PropertyMap m;
    // A hundred keys; replacing k50 keeps it at position 50 and the count at 100.
    for (int i = 0; i < 100; ++i) m.set("k" + std::to_string(i), i);
    m.set("k50", -1);
    EXPECT_EQ(m.size(), 100u);
    EXPECT_EQ(m.at("k50"), Value(-1));
    EXPECT_EQ(m.keys()[50], "k50");
    EXPECT_EQ(m.at("k99"), Value(99));
    // A PropertyMap copied directly is independent: a key added to the copy is absent from `m`.
    PropertyMap copy = m;
    copy.set("k100", 100);
    EXPECT_EQ(copy.at("k100"), Value(100));
    EXPECT_FALSE(m.contains("k100"));
}

TEST(Value, SelfHoldingAndDeepValuesFailInsteadOfOverflowing) {
    Value m = Value(PropertyMap{});
    // The map holds itself, so a recursive `str()` or `==` would never end. Both throw
    // WrongTypeError instead.
    m.as_map().set("self", m);
    EXPECT_THROW(m.str(), WrongTypeError);
    Value other = Value(PropertyMap{});
    other.as_map().set("self", other);
    EXPECT_THROW((void)(m == other), WrongTypeError);
    m.as_map().set("self", Value());  // break the cycles so the test frees them
    other.as_map().set("self", Value());

    Value deep = Value::list({});
    Value* inner = &deep;
    // A chain of 1000 nested lists is too deep for `str()`, which throws instead of recursing on.
    for (int i = 0; i < 1000; ++i) {
        inner->as_list().push_back(Value::list({}));
        inner = &inner->as_list().back();
    }
    EXPECT_THROW(deep.str(), WrongTypeError);
}
