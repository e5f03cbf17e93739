// The model part every internal model object begins with: one Creo model,
// as a kit handle or, before one is attached, a name and a type that
// identify it.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "plov2p/geometry.h"

namespace Zorv {

// A plain value without virtual functions, copied field by field; the
// solid, drawing and manufacturing objects are built on it.
//
// Every operation keeps the status of each kit request it makes and throws
// Error(status, "Zorv::Mdl::<operation>") when one fails. An operation that
// needs a model throws (PRO_TK_EMPTY, its name) before any request when no
// handle is set. Name and type describe a model not attached yet: NameSet
// and TypeSet change them only while no handle is set, and TypeGet and
// NameGet consult them only then; once a handle is set the name field is
// the result buffer of NameGet.
class Mdl {
public:
    Mdl();
    explicit Mdl(ProMdl handle);

    ProMdl HandleGet() const { return handle_; }
    // Throws (PRO_TK_EMPTY, "Zorv::Mdl::IsInit") without a handle.
    void IsInit() const;
    // The last status a kit request of this object answered.
    int& Status() { return status_; }
    int Status() const { return status_; }

    // Attaching.
    int Current();
    bool IsLoaded();
    // A file name of at most 259 characters; the handle is set only when
    // the load succeeded.
    Mdl& Load(const char* file, int type, bool flag);
    Mdl& Load(bool flag);

    // Type, name and data.
    int TypeGet();
    void TypeSet(int type);
    int SubtypeGet();
    const char* NameGet();
    // At most 31 characters.
    void NameSet(const wchar_t* name);
    void DataGet(ProMdldata& data);
    ProMdldata DataGet();
    bool IsMfg();
    bool IsAsm();
    bool IsDrawing();
    bool IsFlexible();
    // True for a family-table instance. Never throws.
    bool IsInstance();

    // Changing the model and its place in the session.
    void Rename(const char* name);
    void Save();
    void Backup(const wchar_t* folder);
    void Copy(const wchar_t* name);
    void Erase();
    void EraseAll();
    void Display();
    bool ModificationVerify();

    // Principal unit system by its code: 12 CGS, 2 FPS, 1 inch lbm, 16 IPS,
    // 11 mmNs, 15 mmKs; -1 for any other system.
    int LengthUnitGet();
    void LengthUnitSet(int code);

    // The model's window and its display.
    int WindowGet();
    void Repaint();
    void Refresh();
    void TreetoolRefresh();
    // Each switches the display of one kind of entity through its Creo
    // option and returns the previous state.
    bool DispModePlane(bool on);
    bool DispModePoint(bool on);
    bool DispModeCsys(bool on);
    bool DispModeAxis(bool on);
    bool DispModeNote(bool on);

    // Views; view names of at most 31 characters.
    ProView ViewRetrieve(const wchar_t* name);
    ProView ViewStore(const wchar_t* name);
    void ViewReset();
    void ViewRefit();
    Matrix ViewMatrixGet(ProView view);
    // Normalises the caller's matrix, then sets it as the current view's.
    void ViewMatrixSet(Matrix& matrix);

    // Layers.
    ProLayer LayerCreate(const wchar_t* name);
    int LayerDisplaystatus(const ProLayer& layer);
    void LayerDisplaystatus(const ProLayer& layer, int status);
    // The display status of the one layer whose name matches the pattern;
    // (0, "layer not found") unless exactly one matches.
    int LayerDisplaystatus(const wchar_t* pattern);
    // Sets the status of every layer whose name matches; none: nothing.
    void LayerDisplaystatus(const char* pattern, int status);
    void LayerItemAdd(const ProLayer* layer, ProModelitem item);
    // By the layer's name (at most 31 characters).
    void LayerItemAdd(const char* layerName, ProModelitem item);
    std::vector<ProLayer> LayerList(const char* pattern);

    // Version stamps. VerstampStringGet copies the stamp's text with its
    // terminator into the buffer when one is given (the caller sizes it,
    // as a rule after a first call with null) and returns its length.
    int VerstampStringGet(char* buffer);
    bool VerstampEqual(const char* stamp);

protected:
    // Keeps a request's status; a failing one is thrown with the
    // operation's qualified name.
    void Keep(KitStatus status, const char* text);
    void NeedHandle(const char* text) const;
    bool DispMode(const wchar_t* option, bool on, const char* text);

    ProMdl handle_;
    int status_;
    char name_[32];
    int type_;
};

}  // namespace Zorv
