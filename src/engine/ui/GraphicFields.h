#pragma once
// Field declarations shared by every graphic and every selectable, written once for each
// derived class (a member pointer of a base does not deduce as one of the derived class).

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

template <class T>
void AddGraphicFields(Fields<T>& fields) {
    fields.template Add<Color>("color", &T::color)
        .template Add<bool>("raycastTarget", &T::raycastTarget);
}

template <class T>
void AddSelectableFields(Fields<T>& fields) {
    fields.template Add<bool>("interactable", &T::interactable)
        .template Add<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
        .template Add<Color>("normalColor", &T::normalColor)
        .template Add<Color>("pressedColor", &T::pressedColor)
        .template Add<Color>("disabledColor", &T::disabledColor)
        .template Add<float>("pressOffset", &T::pressOffset)
        .template Add<Ref<SceneObject>>("sinkContent", &T::sinkContent);
}

}  // namespace engine::ui
