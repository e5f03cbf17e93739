/* Layers of a model: creation, display status, items on a layer, and the
   visit of a model's layers. A layer is a model item of type PRO_LAYER. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A layer's display status. */
typedef int ProLayerDisplay;
enum {
    PRO_LAYER_DISPLAY_NORMAL = 0,  /* as its items say (a new layer) */
    PRO_LAYER_DISPLAY_SHOWN = 1,   /* its items are shown */
    PRO_LAYER_DISPLAY_BLANK = 2,   /* its items are blanked */
    PRO_LAYER_DISPLAY_HIDDEN = 3   /* its items are hidden */
};

/* An item to be put on a layer: its type, identifier and owner model. */
typedef struct {
    int type;
    int id;
    ProMdl owner;
} ProLayerItem;

/* A layer visit's callbacks, both (layer, data). The filter answers
   PRO_TK_CONTINUE to skip a layer; the action gets no status. */
typedef KitStatus (*ProLayerVisitAction)(ProLayer* layer, void* data);
typedef KitStatus (*ProLayerFilterAction)(ProLayer* layer, void* data);

/* A new layer of the model. Names have 1 to 31 characters. */
KIT_API KitStatus ProLayerCreate(ProMdl model, const wchar_t* name, ProLayer* layer);
KIT_API KitStatus ProLayerDisplaystatusGet(const ProLayer* layer, ProLayerDisplay* status);
KIT_API KitStatus ProLayerDisplaystatusSet(const ProLayer* layer, ProLayerDisplay status);
KIT_API KitStatus ProLayerItemInit(int type, int id, ProMdl owner, ProLayerItem* item);
KIT_API KitStatus ProLayerItemAdd(const ProLayer* layer, const ProLayerItem* item);
/* Visits the model's layers in creation order (filter may be null). */
KIT_API KitStatus ProMdlLayerVisit(ProMdl model, ProLayerVisitAction action,
                                   ProLayerFilterAction filter, void* data);

KIT_EXTERN_C_END
