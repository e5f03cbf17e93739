#include "objects/comppath.h"

#include <algorithm>
#include <cstddef>

#include "objects/mdl.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/featlist.h"
#include "zorvtk/param.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The kit's bottom-up flag: from the component's coordinates into the
// root's.
const int kBottomUp = 1;

// The slots a depth uses: a depth outside the record's table never reads
// past it.
int SlotsOf(int depth) { return std::max(0, std::min(depth, CompPath::kMaxDepth)); }

}  // namespace

// The path converts to and from the kit's record by copying its first
// three fields.
static_assert(sizeof(ProAsmcomppath::comp_id_table) / sizeof(int) == CompPath::kMaxDepth,
              "a path holds as many identifiers as the kit's record");

CompPath::CompPath() : owner_(nullptr), ids_{}, depth_(0), status_(0) { ids_[0] = -1; }

CompPath::CompPath(const Mdl& root) : CompPath(root.HandleGet()) {}

CompPath::CompPath(ProMdl root) : owner_(root), ids_{}, depth_(0), status_(0) { ids_[0] = -1; }

CompPath::CompPath(ProAsmcomppath record)
    : owner_(record.owner), ids_{}, depth_(record.table_num), status_(0) {
    // ids[0] to ids[depth]: one entry beyond the depth, within the slots.
    const int n = depth_ < 0 ? 0 : std::min(depth_ + 1, kMaxDepth);
    std::copy(record.comp_id_table, record.comp_id_table + n, ids_);
}

CompPath::~CompPath() = default;

CompPath& CompPath::operator=(const CompPath& other) {
    if (this == &other) return *this;
    owner_ = other.owner_;
    std::copy(other.ids_, other.ids_ + kMaxDepth, ids_);
    depth_ = other.depth_;
    return *this;
}

bool CompPath::operator==(const CompPath& other) const {
    if (owner_ != other.owner_ || depth_ != other.depth_) return false;
    const int n = SlotsOf(depth_);
    return std::equal(ids_, ids_ + n, other.ids_);
}

CompPath CompPath::RootSet(const Mdl& root) { return RootSet(root.HandleGet()); }

CompPath CompPath::RootSet(ProMdl root) {
    owner_ = root;
    ids_[0] = -1;
    depth_ = 0;
    return *this;
}

int CompPath::Add(int id) {
    if (depth_ < 0 || depth_ >= kMaxDepth) throw Error(PRO_TK_BAD_INPUTS, "Zorv::CompPath::Add");
    ids_[depth_] = id;
    return depth_++;
}

void CompPath::IdTableGet(int* ids) const {
    if (ids) std::copy(ids_, ids_ + SlotsOf(depth_), ids);
}

int CompPath::IdGetAt(int index) const {
    if (index < 0 || index >= SlotsOf(depth_))
        throw Error(PRO_TK_BAD_INPUTS, "Zorv::CompPath::IdGetAt");
    return ids_[index];
}

void CompPath::Keep(KitStatus status, const char* text) {
    status_ = status;
    Check(status, text);
}

int CompPath::TypeGet() {
    static const char* const text = "Zorv::CompPath::TypeGet";
    if (depth_ == 0) throw Error(status_, text);
    if (depth_ < 0 || depth_ > kMaxDepth) throw Error(PRO_TK_BAD_INPUTS, text);
    // The component feature belongs to the model the path's other
    // identifiers lead to: the root itself only for a top-level component.
    ProMdl parent = owner_;
    if (depth_ > 1) {
        ProAsmcomppath shorter = AsmcomppathGet();
        shorter.table_num = depth_ - 1;
        ProMdl model = nullptr;
        Keep(ProAsmcomppathMdlGet(&shorter, &model), text);
        parent = model;
    }
    ProFeature feature{};
    Keep(ProFeatureInit(parent, ids_[depth_ - 1], &feature), text);
    int type = 0;
    Keep(ProComponentTypeGet(&feature, parent, &type), text);
    return type;
}

bool CompPath::IsFlexible() {
    static const char* const text = "Zorv::CompPath::IsFlexible";
    const ProAsmcomppath record = AsmcomppathGet();
    ProMdl model = nullptr;
    Keep(ProAsmcomppathMdlGet(&record, &model), text);
    int flag = 0;
    Keep(ProMdlIsVariantfeatMdl(model, &flag), text);
    return flag == 1;
}

namespace {

// The flexible component feature at the top of the path, once the pattern
// is within a name's length and the component is known to be flexible.
ProFeature FlexibleFeature(CompPath& path, const char* pattern, const char* text) {
    if (zorvtk::TextLength(pattern) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, text);
    if (!path.IsFlexible()) throw Error(0, "component is not flexible");
    return ProFeature{PRO_FEATURE, path.IdGetAt(0), path.Owner()};
}

}  // namespace

std::vector<ProParameter> CompPath::ParamsVariantfeat(const char* pattern) {
    const ProFeature variant = FlexibleFeature(*this, pattern, "Zorv::CompPath::ParamsVariantfeat");
    return zorvtk::VariantfeatParamList(variant, zorvtk::Widen(pattern ? pattern : "").c_str());
}

std::vector<ProDimension> CompPath::DimsVariantfeat(const char* pattern) {
    ProFeature variant = FlexibleFeature(*this, pattern, "Zorv::CompPath::DimsVariantfeat");
    return zorvtk::VariantfeatItemList(&variant, PRO_DIMENSION, pattern ? pattern : "");
}

Matrix CompPath::TransGet() {
    const ProAsmcomppath record = AsmcomppathGet();
    ProMatrix kit = {};
    Keep(ProAsmcomppathTrfGet(&record, kBottomUp, kit), "Zorv::CompPath::TransGet");
    // The kit's layout is the transpose: its fourth row is our fourth column.
    Matrix result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) result.m[i][j] = kit[j][i];
    return result;
}

Solid CompPath::MdlGet() {
    const ProAsmcomppath record = AsmcomppathGet();
    ProMdl model = nullptr;
    Keep(ProAsmcomppathMdlGet(&record, &model), "Zorv::CompPath::MdlGet");
    return Solid(model);
}

Solid CompPath::RootGet() const { return Solid(owner_); }

ProAsmcomppath CompPath::AsmcomppathGet() const {
    ProAsmcomppath record{};
    record.owner = owner_;
    std::copy(ids_, ids_ + kMaxDepth, record.comp_id_table);
    record.table_num = depth_;
    return record;
}

}  // namespace Zorv
