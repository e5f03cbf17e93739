// The exported model's external data end to end against the simulated
// Creo: every value form through save, erase and load, the guards at their
// limits, the reads Creo refuses, the two listings with their index forms,
// and the requests each form makes.
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

namespace fs = std::filesystem;
using Zorv::plov2pExtdataSlotValue;
using Zorv::plov2pMdl;

namespace {

plov2pExtdataSlotValue Record(std::int32_t type) {
    plov2pExtdataSlotValue v{};
    v.type = type;
    return v;
}

class MdlExtdata : public testsupport::FolderTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AttachInFolder("mdl_extdata");
        mdl.Create("PLATE", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
        mdl.ExtdataClassRegister("TOOLDATA", true);
        kitsim::ClearJournal();
    }

    plov2pMdl mdl;
    ProMdl part = nullptr;
};

TEST_F(MdlExtdata, EveryFormRoundTripsThroughSaveEraseAndLoad) {
    const std::string longest(511, 'T');
    plov2pExtdataSlotValue byRecord[3] = {Record(1), Record(2), Record(3)};
    byRecord[0].value.intValue = -7;
    byRecord[1].value.doubleValue = 0.1;
    std::strcpy(byRecord[2].value.stringValue, "Bohrer \xfc" "ber Kopf");

    mdl.ExtdataSlot("TOOLDATA", "COUNT", static_cast<std::int32_t>(5));
    mdl.ExtdataSlot("TOOLDATA", "LENGTH", 12.75);
    mdl.ExtdataSlot("TOOLDATA", "LABEL", longest.c_str());
    mdl.ExtdataSlot("TOOLDATA", "EMPTYTEXT", "");
    mdl.ExtdataSlot("TOOLDATA", "R_INT", byRecord[0]);
    mdl.ExtdataSlot("TOOLDATA", "R_DOUBLE", byRecord[1]);
    mdl.ExtdataSlot("TOOLDATA", "R_TEXT", byRecord[2]);
    // A stream another program wrote travels with the model as well.
    kitsim::SetExtdataStream(part, L"TOOLDATA", L"BLOB", {0, 10, 13, 32, 255});

    mdl.Save();
    mdl.Erase();
    plov2pMdl loaded;
    loaded.Load("plate", Zorv::PLOV2P_MDL_PART, false);

    struct Case {
        const char* slot;
        std::int32_t type;
        std::function<void(const plov2pExtdataSlotValue&)> check;
    } cases[] = {
        {"COUNT", 1, [](const plov2pExtdataSlotValue& v) { EXPECT_EQ(v.value.intValue, 5); }},
        {"LENGTH", 2, [](const plov2pExtdataSlotValue& v) { EXPECT_EQ(v.value.doubleValue, 12.75); }},
        {"LABEL", 3, [&](const plov2pExtdataSlotValue& v) { EXPECT_EQ(std::string(v.value.stringValue), longest); }},
        {"EMPTYTEXT", 3, [](const plov2pExtdataSlotValue& v) { EXPECT_STREQ(v.value.stringValue, ""); }},
        {"R_INT", 1, [](const plov2pExtdataSlotValue& v) { EXPECT_EQ(v.value.intValue, -7); }},
        {"R_DOUBLE", 2, [](const plov2pExtdataSlotValue& v) { EXPECT_EQ(v.value.doubleValue, 0.1); }},
        {"R_TEXT", 3,
         [](const plov2pExtdataSlotValue& v) { EXPECT_STREQ(v.value.stringValue, "Bohrer \xfc" "ber Kopf"); }},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        const plov2pExtdataSlotValue v = loaded.ExtdataSlot("TOOLDATA", c.slot);
        EXPECT_EQ(v.type, c.type) << c.slot;
        c.check(v);
        EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProExtdataSlotRead", "ProExtdataFree"})) << c.slot;
    }
    // The stream is kept but cannot cross the record.
    EXPECT_THROW_CODE_TEXT(loaded.ExtdataSlot("TOOLDATA", "BLOB"), zorvtk::Error, -9, "");
    const ProMdl again = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
    ASSERT_EQ(kitsim::Extdata(again).size(), 1u);
    EXPECT_EQ(kitsim::Extdata(again)[0].slots.back().bytes, (std::vector<unsigned char>{0, 10, 13, 32, 255}));

    // A copy in session keeps the data too.
    loaded.Copy("PLATE2");
    const ProMdl copy = kitsim::FindModelByName(creo, L"PLATE2", PRO_MDL_PART);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(kitsim::Extdata(copy).size(), 1u);
    EXPECT_EQ(kitsim::Extdata(copy)[0].slots.size(), kitsim::Extdata(again)[0].slots.size());
    EXPECT_EQ(kitsim::Extdata(copy)[0].slots[0].i, 5);
}

TEST_F(MdlExtdata, TheFirstWriteCreatesTheSlot) {
    mdl.ExtdataSlot("TOOLDATA", "COUNT", static_cast<std::int32_t>(5));
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProExtdataSlotWrite", "ProExtdataSlotCreate", "ProExtdataSlotWrite"}));
    for (const kitsim::Call& c : kitsim::Journal())
        if (c.args.count("key")) {
            EXPECT_EQ(c.args.at("key"), "4098");
        }
    kitsim::ClearJournal();
    mdl.ExtdataSlot("TOOLDATA", "COUNT", static_cast<std::int32_t>(6));
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProExtdataSlotWrite"});
    const plov2pExtdataSlotValue v = mdl.ExtdataSlot("TOOLDATA", "COUNT");
    EXPECT_EQ(v.type, 1);
    EXPECT_EQ(v.value.intValue, 6);
}

TEST_F(MdlExtdata, GuardsRefuseBeforeAnyRequest) {
    const std::string name31(31, 'N'), name32(32, 'N');
    const std::string text511(511, 'x'), text512(512, 'x');
    plov2pExtdataSlotValue unterminated = Record(3);
    std::memset(unterminated.value.stringValue, 'y', sizeof unterminated.value.stringValue);
    const char* const kSlot = "Zorv::plov2pMdl::ExtdataSlot";
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"class name", [&] { mdl.ExtdataClassRegister(name32.c_str(), true); }, "Zorv::plov2pMdl::ExtdataClassRegister"},
        {"unregister", [&] { mdl.ExtdataClassUnRegister(name32.c_str(), true); },
         "Zorv::plov2pMdl::ExtdataClassUnRegister"},
        {"read class", [&] { mdl.ExtdataSlot(name32.c_str(), "S"); }, kSlot},
        {"read slot", [&] { mdl.ExtdataSlot("TOOLDATA", name32.c_str()); }, kSlot},
        {"int slot", [&] { mdl.ExtdataSlot("TOOLDATA", name32.c_str(), static_cast<std::int32_t>(1)); }, kSlot},
        {"double slot", [&] { mdl.ExtdataSlot("TOOLDATA", name32.c_str(), 1.0); }, kSlot},
        {"text", [&] { mdl.ExtdataSlot("TOOLDATA", "S", text512.c_str()); }, kSlot},
        {"record text", [&] { mdl.ExtdataSlot("TOOLDATA", "S", unterminated); }, kSlot},
        {"record slot", [&] { mdl.ExtdataSlot("TOOLDATA", name32.c_str(), Record(1)); }, kSlot},
        {"delete", [&] { mdl.ExtdataDelete("TOOLDATA", name32.c_str()); }, "Zorv::plov2pMdl::ExtdataDelete"},
        {"slot list", [&] { mdl.ExtdataSlotList(name32.c_str(), ".*"); }, "Zorv::plov2pMdl::ExtdataSlotList"},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.call(), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
        EXPECT_TRUE(kitsim::Journal().empty()) << c.what;
    }
    // A stream record is Creo's kind of refusal, still before any request.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("TOOLDATA", "S", Record(4)), zorvtk::Error, -2, "");
    EXPECT_TRUE(kitsim::Journal().empty());

    // At the limits everything is asked; a class and a slot of 32 or more
    // characters together are Creo's refusal.
    mdl.ExtdataClassRegister(name31.c_str(), true);
    mdl.ExtdataSlot("TOOLDATA", "S", text511.c_str());
    EXPECT_EQ(std::string(mdl.ExtdataSlot("TOOLDATA", "S").value.stringValue), text511);
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot(name31.c_str(), "S", 1.0), zorvtk::Error, -3, "");
}

TEST_F(MdlExtdata, ReadsAndDeletesCreoRefuses) {
    // A text longer than the record holds comes back cut to 511.
    kitsim::SetExtdataText(part, L"TOOLDATA", L"NOTE", std::wstring(600, L'z'));
    EXPECT_EQ(std::string(mdl.ExtdataSlot("TOOLDATA", "NOTE").value.stringValue), std::string(511, 'z'));
    kitsim::SetExtdataStream(part, L"TOOLDATA", L"BLOB", {1, 2, 3});
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("TOOLDATA", "BLOB"), zorvtk::Error, -9, "");
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProExtdataSlotRead", "ProExtdataFree"}));
    kitsim::AddEmptyExtdataSlot(part, L"TOOLDATA", L"EMPTY");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("TOOLDATA", "EMPTY"), zorvtk::Error, -7, "");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("TOOLDATA", "NONE"), zorvtk::Error, -4, "");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("OTHER", "NOTE"), zorvtk::Error, -1, "");

    mdl.ExtdataDelete("TOOLDATA", "NOTE");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlot("TOOLDATA", "NOTE"), zorvtk::Error, -4, "");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataDelete("TOOLDATA", "NOTE"), zorvtk::Error, -4, "");

    // Registering twice: strict throws, otherwise nothing; unregistering an
    // unknown class likewise.
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataClassRegister("TOOLDATA", true), zorvtk::Error, -2, "");
    mdl.ExtdataClassRegister("TOOLDATA", false);
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataClassUnRegister("OTHER", true), zorvtk::Error, -1, "");
    mdl.ExtdataClassUnRegister("OTHER", false);
    mdl.ExtdataClassUnRegister("TOOLDATA", true);
    EXPECT_TRUE(kitsim::Extdata(part).empty());
}

TEST_F(MdlExtdata, ListingsAndTheirIndexForms) {
    mdl.ExtdataClassRegister("ALPHA", true);
    for (const char* slot : {"BORE", "ANGLE", "AXIS"}) mdl.ExtdataSlot("TOOLDATA", slot, 1.0);
    kitsim::ClearJournal();

    EXPECT_EQ(mdl.ExtdataClassNames(".*"), 2);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProExtdataClassNamesList", "KitArrayFree"}));
    kitsim::ClearJournal();
    EXPECT_STREQ(mdl.ExtdataClassNames(0), "TOOLDATA");
    EXPECT_STREQ(mdl.ExtdataClassNames(1), "ALPHA");
    EXPECT_THROW(mdl.ExtdataClassNames(2), std::out_of_range);
    EXPECT_THROW(mdl.ExtdataClassNames(-1), std::out_of_range);
    EXPECT_EQ(mdl.ExtdataClassNames("A.*"), 1);

    EXPECT_EQ(mdl.ExtdataSlotList("TOOLDATA", ".*"), 3);
    kitsim::ClearJournal();
    const char* const byName[] = {"ANGLE", "AXIS", "BORE"};
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(mdl.ExtdataSlotList(i), byName[i]);
    EXPECT_TRUE(kitsim::Journal().empty()) << "the index forms ask nothing";
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlotList(3), Zorv::Error, -2, "range");
    EXPECT_THROW_CODE_TEXT(mdl.ExtdataSlotList(-1), Zorv::Error, -2, "range");
    EXPECT_EQ(mdl.ExtdataSlotList("TOOLDATA", "A.*"), 2);

    // A malformed pattern leaves the lists as they were.
    bool thrown = false;
    try {
        mdl.ExtdataSlotList("TOOLDATA", "[");
    } catch (const zorvtk::Error& e) {
        thrown = true;
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(thrown);
    EXPECT_STREQ(mdl.ExtdataSlotList(1), "AXIS");
    thrown = false;
    try {
        mdl.ExtdataClassNames("(");
    } catch (const zorvtk::Error& e) {
        thrown = true;
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(thrown);
    EXPECT_STREQ(mdl.ExtdataClassNames(0), "ALPHA");
}

}  // namespace
