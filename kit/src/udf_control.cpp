// Test controls of udf.cpp: what the tests set up and read back in this area,
// apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Turns the internal record into the type the tests see; the item and path are meaningful only
// when their flags are set.
SelectionContents Public(const SelectionRecord& r) {
    SelectionContents c;
    c.hasItem = r.hasItem;
    c.item = r.item;
    c.hasPath = r.hasPath;
    c.path = r.path;
    return c;
}

}  // namespace

namespace kitsim {

std::vector<std::wstring> Macros(int session) { return NeedSession(session).macros; }

std::vector<std::wstring> MacrosRun(int session) { return NeedSession(session).macrosRun; }

std::vector<std::wstring> TrailComments(int session) { return NeedSession(session).trailComments; }

std::vector<std::wstring> TrailComments() {
    // This overload reads the session the client is attached to. When there is none it gives an
    // empty list.
    const CreoSession* s = SessionByNumber(TheWorld().client.attached);
    return s ? s->trailComments : std::vector<std::wstring>();
}

SelectionContents SelectionOf(ProSelection selection) {
    const World& w = TheWorld();
    auto it = w.selections.find(Value(selection));
    // A record alone is not enough: the handle must also still be live as a selection. Searching
    // with find, rather than indexing, keeps this read from creating a record.
    if (it == w.selections.end() || !LiveObject(Value(selection), "selection")) return {};
    return Public(it->second);
}

std::vector<UdfReference> UdfReferences(ProUdfdata data) {
    std::vector<UdfReference> out;
    const World& w = TheWorld();
    auto it = w.udfData.find(Value(data));
    // An unknown handle gives the same empty list as data without references. Otherwise the order
    // is that in which they were added.
    if (it == w.udfData.end()) return out;
    for (const UdfReferenceRecord& r : it->second.references)
        out.push_back(UdfReference{r.prompt, Public(r.selection), r.external});
    return out;
}

}  // namespace kitsim
