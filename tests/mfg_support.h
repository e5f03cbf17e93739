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

// Adds the tools T1 (type 10: gauge lengths X 1.5, Y 2.5 and Z 100, then
// the further parameters given) and T2 (type 1, no parameters).
inline void AddGaugedTools(ProMdl mfg, const std::vector<kitsim::ToolParamState>& more = {}) {
    kitsim::ToolState t1;
    t1.id = L"T1";
    t1.type = 10;
    t1.params = {{L"GAUGE_X_LENGTH", kitsim::DoubleParam(1.5)},
                 {L"GAUGE_Y_LENGTH", kitsim::DoubleParam(2.5)},
                 {L"GAUGE_Z_LENGTH", kitsim::DoubleParam(100)}};
    t1.params.insert(t1.params.end(), more.begin(), more.end());
    kitsim::AddTool(mfg, t1);
    kitsim::ToolState t2;
    t2.id = L"T2";
    t2.type = 1;
    kitsim::AddTool(mfg, t2);
}

// A fresh world with the client attached to a new session holding a
// manufacturing model (MILL01 unless the test names another) and so its
// manufacturing solid.
class MfgTest : public SimTest {
protected:
    explicit MfgTest(const wchar_t* model = L"MILL01") : model_(model) {}
    void SetUp() override {
        SimTest::SetUp();
        session_ = AttachClient();
        mfg_ = kitsim::AddMfgModel(session_, model_);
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

private:
    const wchar_t* model_;
};

}  // namespace testsupport
