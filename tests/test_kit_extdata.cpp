// The stand-in's external data and surface properties as the platform
// documents them: the area's own codes, who frees what, the key flags, the
// limits, and what model files and copies keep.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

static_assert(std::is_same<decltype(&ProExtdataFree), ProExtdataErr (*)(void**)>::value,
              "the free takes the address of the block");
static_assert(PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS == -2 && PROEXTDATA_TK_SLOT_NOT_FOUND == -4 &&
                  PROEXTDATA_TK_EMPTY_SLOT == -7 && PROEXTDATA_TK_STREAM_TOO_LARGE == -9 && PROEXTDATA_TK_ERROR == -11,
              "the area's own codes");
static_assert(KEY_BY_ID == 4097 && KEY_BY_NAME == 4098, "key flags");
static_assert(sizeof(Prodb_surface_props) == 272, "the surface-properties record");

class KitExtdata : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session = testsupport::AttachClient();
        part = kitsim::AddModel(session, L"PLATE", PRO_MDL_PART);
        ASSERT_EQ(ProExtdataClassRegister(part, L"CLS", &cls), PROEXTDATA_TK_NO_ERROR);
    }

    ProExtdataErr Write(const wchar_t* name, int type, int size, const void* data, int key = KEY_BY_NAME) {
        ProExtdataSlot slot{&cls, {}, 0};
        std::wcsncpy(slot.slot_name, name, PRO_NAME_SIZE - 1);
        return ProExtdataSlotWrite(&slot, key, type, size, const_cast<void*>(data));
    }
    ProExtdataErr Create(const wchar_t* name, ProExtdataSlot* out) { return ProExtdataSlotCreate(&cls, name, out); }

    int session = 0;
    ProMdl part = nullptr;
    ProExtdataClass cls{};
};

TEST_F(KitExtdata, CodesOfTheArea) {
    ProExtdataSlot slot{};
    EXPECT_EQ(ProExtdataClassRegister(part, L"CLS", &cls), PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS);
    EXPECT_EQ(ProExtdataClassRegister(part, L"", &cls), PROEXTDATA_TK_INVALID_OBJ_OR_CLASS);
    EXPECT_EQ(ProExtdataClassRegister(reinterpret_cast<ProMdl>(0x1), L"X", &cls), PROEXTDATA_TK_INVALID_OBJ_OR_CLASS);
    EXPECT_EQ(Create(L"1ST", &slot), PROEXTDATA_TK_INVALID_SLOT_NAME) << "a name may not begin with a digit";
    // Class and slot names together must stay under 32 characters.
    EXPECT_EQ(Create(std::wstring(28, L'S').c_str(), &slot), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(Create(std::wstring(29, L'T').c_str(), &slot), PROEXTDATA_TK_NAMES_TOO_LONG);
    EXPECT_EQ(Create(std::wstring(28, L'S').c_str(), &slot), PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS);

    const int one = 1;
    EXPECT_EQ(Write(L"NONE", PRO_INTEGER_TYPE, 0, &one), PROEXTDATA_TK_SLOT_NOT_FOUND);
    ASSERT_EQ(Create(L"A", &slot), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(Write(L"A", PRO_INTEGER_TYPE, 0, &one, 4099), PROEXTDATA_TK_BAD_KEY_BY_FLAG);
    EXPECT_EQ(Write(L"A", 5, 0, &one), PROEXTDATA_TK_BAD_DATA_ARGS);
    EXPECT_EQ(Write(L"A", PRO_INTEGER_TYPE, 0, nullptr), PROEXTDATA_TK_BAD_DATA_ARGS);
    const std::vector<unsigned char> big(PRO_EXTDATA_MAX_STREAM + 1, 7);
    EXPECT_EQ(Write(L"A", PRO_STREAM_TYPE, PRO_EXTDATA_MAX_STREAM + 1, big.data()), PROEXTDATA_TK_STREAM_TOO_LARGE);
    EXPECT_EQ(Write(L"A", PRO_STREAM_TYPE, PRO_EXTDATA_MAX_STREAM, big.data()), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(Write(L"A", PRO_CHAPTER_TYPE, PRO_EXTDATA_MAX_STREAM + 1, big.data()), PROEXTDATA_TK_NO_ERROR)
        << "a chapter has no limit";

    // A slot created and never written is empty; reads hand out a block
    // the free takes by its address.
    int type = 0, size = 0;
    void* data = nullptr;
    ProExtdataSlot empty{};
    ASSERT_EQ(Create(L"E", &empty), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(ProExtdataSlotRead(&empty, KEY_BY_NAME, &type, &size, &data), PROEXTDATA_TK_EMPTY_SLOT);
    EXPECT_EQ(ProExtdataSlotRead(&empty, KEY_BY_NAME, &type, nullptr, &data), PROEXTDATA_TK_BAD_DATA_ARGS);
    EXPECT_EQ(data, nullptr);
    const double d = 2.5;
    ASSERT_EQ(ProExtdataSlotWrite(&empty, KEY_BY_ID, PRO_DOUBLE_TYPE, 0, const_cast<double*>(&d)),
              PROEXTDATA_TK_NO_ERROR)
        << "by identifier; the size is read for streams only";
    ASSERT_EQ(ProExtdataSlotRead(&empty, KEY_BY_NAME, &type, &size, &data), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(type, PRO_DOUBLE_TYPE);
    EXPECT_EQ(*static_cast<double*>(data), 2.5);
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    EXPECT_EQ(ProExtdataFree(&data), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(ProExtdataFree(&data), PROEXTDATA_TK_INVALID_OBJ_OR_CLASS);

    EXPECT_EQ(ProExtdataSlotDelete(&empty, KEY_BY_NAME), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(ProExtdataSlotDelete(&empty, KEY_BY_NAME), PROEXTDATA_TK_SLOT_NOT_FOUND);

    // Name lists are kit arrays of names; none is an empty array.
    int count = -1;
    ProExtdataNamesList names = nullptr;
    ASSERT_EQ(ProExtdataSlotNamesList(&cls, &count, &names), PROEXTDATA_TK_NO_ERROR);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::wstring(names[0]), std::wstring(28, L'S')) << "in creation order";
    EXPECT_EQ(std::wstring(names[1]), L"A");
    KitArray array = names;
    EXPECT_EQ(KitArrayFree(&array), PRO_TK_NO_ERROR);
    const ProMdl bare = kitsim::AddModel(session, L"BARE", PRO_MDL_PART);
    ASSERT_EQ(ProExtdataClassNamesList(bare, &count, &names), PROEXTDATA_TK_NO_ERROR);
    EXPECT_EQ(count, 0);
    array = names;
    EXPECT_EQ(KitArrayFree(&array), PRO_TK_NO_ERROR);

    // Without an answering session the function failed.
    kitsim::SetAnswering(session, false);
    EXPECT_EQ(ProExtdataClassUnregister(&cls), PROEXTDATA_TK_ERROR);
}

TEST_F(KitExtdata, FilesAndCopiesKeepEveryKindAndTheSurfaceProperties) {
    const fs::path folder = testsupport::OwnTempFolder("kit_extdata");
    kitsim::SetWorkingFolder(session, folder.wstring());
    ProExtdataSlot slot{};
    for (const wchar_t* name : {L"I", L"D", L"T", L"S", L"C", L"E"}) ASSERT_EQ(Create(name, &slot), 0);
    const int i = -5;
    const double d = 1.0 / 3;
    const std::wstring text = L"a b%c\u00e9\"";
    const unsigned char bytes[] = {0, 32, 255};
    Write(L"I", PRO_INTEGER_TYPE, 0, &i);
    Write(L"D", PRO_DOUBLE_TYPE, 0, &d);
    Write(L"T", PRO_WIDE_STRING_TYPE, 0, text.c_str());
    Write(L"S", PRO_STREAM_TYPE, 3, bytes);
    Write(L"C", PRO_CHAPTER_TYPE, 0, bytes);
    ASSERT_EQ(ProExtdataSlotCreate(&cls, nullptr, &slot), 0) << "an unnamed slot";
    std::vector<unsigned char> props(272);
    for (std::size_t k = 0; k < props.size(); ++k) props[k] = static_cast<unsigned char>(255 - k);
    kitsim::SetSurfaceProps(part, props);
    const std::vector<kitsim::ExtdataClassState> before = kitsim::Extdata(part);

    ProMdl copy = nullptr;
    ASSERT_EQ(ProMdlCopy(part, L"PLATE2", &copy), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"plate.prt", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);

    for (ProMdl m : {copy, loaded}) {
        const std::vector<kitsim::ExtdataClassState> after = kitsim::Extdata(m);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].name, L"CLS");
        ASSERT_EQ(after[0].slots.size(), before[0].slots.size());
        for (std::size_t k = 0; k < after[0].slots.size(); ++k) {
            const kitsim::ExtdataSlotState& a = after[0].slots[k];
            const kitsim::ExtdataSlotState& b = before[0].slots[k];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.type, b.type) << k;
            EXPECT_EQ(a.i, b.i);
            EXPECT_EQ(a.d, b.d);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.bytes, b.bytes);
        }
        EXPECT_EQ(kitsim::SurfaceProps(m), props);
    }
    // A new slot of the loaded model gets an identifier of its own.
    ProExtdataClass again{loaded, L"CLS"};
    ASSERT_EQ(ProExtdataSlotCreate(&again, L"NEW", &slot), 0);
    EXPECT_GT(slot.slot_id, before[0].slots.back().id);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST_F(KitExtdata, SurfacePropertiesKeepEveryByte) {
    Prodb_surface_props props{};
    EXPECT_EQ(prodb_get_surface_props(part, 69, -1, 0, &props), 0);
    EXPECT_EQ(kitsim::SurfaceProps(part), std::vector<unsigned char>(272, 0)) << "a new model's record";
    std::memset(&props, 0xA5, sizeof props);
    EXPECT_EQ(prodb_set_surface_props(part, 69, -1, 0, &props), 0);
    EXPECT_EQ(kitsim::SurfaceProps(part), std::vector<unsigned char>(272, 0xA5));
    EXPECT_EQ(prodb_get_surface_props(part, 70, -1, 0, &props), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(prodb_get_surface_props(nullptr, 69, -1, 0, &props), PRO_TK_BAD_INPUTS);
    EXPECT_LT(prodb_set_surface_props(part, 69, -1, 0, nullptr), 0);
}

}  // namespace
