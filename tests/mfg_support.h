// Test support of the manufacturing areas: a test that starts from a
// manufacturing model of a new session, and the builders such tests share.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/mfg.h"
#include "support.h"

namespace testsupport {

// A COMMENTS element of a workcell or an operation: one wide text a line.
inline kitsim::ElementSpec Comments(const std::vector<std::wstring>& lines) {
    std::vector<kitsim::ValueSpec> values;
    for (const std::wstring& l : lines) values.push_back(kitsim::ValueSpec::Wstring(l));
    return kitsim::ElementSpec::Multi(PRO_E_COMMENTS, values);
}

// A fresh world with the client attached to a new session holding the
// manufacturing model MILL01 (and so its manufacturing solid).
class MfgTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = AttachClient();
        mfg_ = kitsim::AddMfgModel(session_, L"MILL01");
        solid_ = kitsim::MfgSolidOf(mfg_);
    }

    // A workcell of that name with an empty tool table for each head, in
    // order; answers its feature identifier.
    int Workcell(const std::wstring& name, const std::vector<int>& heads) {
        kitsim::WcellSpec wc;
        wc.name = name;
        wc.heads = heads;
        return kitsim::AddWorkcell(mfg_, wc);
    }
    // The feature of the manufacturing solid with that identifier.
    ProFeature Feature(int id) const { return ProFeature{PRO_FEATURE, id, solid_}; }

    int session_ = 0;
    ProMdl mfg_ = nullptr;
    ProMdl solid_ = nullptr;
};

}  // namespace testsupport
