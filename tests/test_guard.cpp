// The checked call and the owner of kit allocations.
#include <vector>

#include "kit/kit.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"

namespace {

using testsupport::SimTest;

TEST(CheckedCall, ThrowsAFailingStatusAsItCameWithTheOperationsText) {
    EXPECT_NO_THROW(zorvtk::Check(PRO_TK_NO_ERROR, "zorvtk::Op"));
    EXPECT_NO_THROW(Zorv::Check(PRO_TK_NO_ERROR, "Zorv::Op"));
    EXPECT_THROW_CODE_TEXT(zorvtk::Check(PRO_TK_E_NOT_FOUND, "zorvtk::Op"), zorvtk::Error, -4, "zorvtk::Op");
    EXPECT_THROW_CODE_TEXT(zorvtk::Check(PRO_TK_COMM_ERROR), zorvtk::Error, -11, "");
    EXPECT_THROW_CODE_TEXT(Zorv::Check(PRO_TK_GENERAL_ERROR, "Zorv::Op"), Zorv::Error, -1, "Zorv::Op");
}

// Stand-ins for the two call forms of a kit free: each records the thing it
// was given and answers the armed status once.
struct Thing {
    int id;
};
std::vector<int> freed;
KitStatus armed = PRO_TK_NO_ERROR;

KitStatus Answer(Thing* thing) {
    const KitStatus status = armed;
    armed = PRO_TK_NO_ERROR;
    freed.push_back(status == PRO_TK_NO_ERROR ? thing->id : -thing->id);
    return status;
}
KitStatus FreeByValue(Thing* thing) { return Answer(thing); }
KitStatus FreeByAddress(Thing** thing) {
    const KitStatus status = Answer(*thing);
    if (status == PRO_TK_NO_ERROR) *thing = nullptr;
    return status;
}

template <typename Owner>
void ExpectRetryAndRelease(const char* form) {
    freed.clear();
    Thing a{1}, b{2}, c{3};
    {
        Owner owner;
        EXPECT_EQ(owner.Free(), PRO_TK_NO_ERROR) << form << ": nothing held, nothing freed";
        *owner.out() = &a;
        armed = PRO_TK_GENERAL_ERROR;
        EXPECT_EQ(owner.Free(), PRO_TK_GENERAL_ERROR) << form;
        EXPECT_EQ(owner.get(), &a) << form << ": a failed free keeps it";
        *owner.out() = &b;     // out() frees what is held first
        EXPECT_EQ(owner.release(), &b) << form;
        EXPECT_EQ(owner.get(), nullptr) << form;
        owner.ref() = &c;
    }                          // the destructor frees c
    EXPECT_EQ(freed, (std::vector<int>{-1, 1, 3})) << form;
}

TEST(Owner, FreesByValueOrByAddressAndKeepsWhatAFailedFreeLeft) {
    ExpectRetryAndRelease<zorvtk::Owner<Thing*, FreeByValue>>("by value");
    ExpectRetryAndRelease<zorvtk::Owner<Thing*, FreeByAddress>>("by address");
}

class OwnerKit : public SimTest {};

TEST_F(OwnerKit, AFailedArrayFreeIsTriedAgainAtTheEndOfTheScope) {
    {
        zorvtk::Owner<KitArray, KitArrayFree> array;
        ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, array.out()), PRO_TK_NO_ERROR);
        kitsim::FailCall("KitArrayFree", PRO_TK_GENERAL_ERROR);
        EXPECT_EQ(array.Free(), PRO_TK_GENERAL_ERROR);
        EXPECT_EQ(kitsim::LiveAllocations(), 1);
    }
    EXPECT_EQ(kitsim::CountOf("KitArrayFree"), 2);
}

}  // namespace
