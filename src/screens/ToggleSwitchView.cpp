#include "screens/ToggleSwitchView.h"

void ToggleSwitchView::Show(bool on) {
    on_ = on;
    if (pw::Image* image = track.Get()) image->color = on ? onColor : offColor;
    // The knob and the word trade sides: knob right and word left when on.
    if (pw::RectTransform* k = knob.Get()) {
        k->anchorMin = k->anchorMax = k->pivot = {on ? 1.0f : 0.0f, 0.5f};
        k->anchoredPosition = {on ? -8.0f : 8.0f, 0};
    }
    if (pw::RectTransform* r = labelRect.Get()) {
        r->anchorMin = r->anchorMax = r->pivot = {on ? 0.0f : 1.0f, 0.5f};
        r->anchoredPosition = {on ? 18.0f : -18.0f, 0};
    }
    if (AutoChangeText* word = label.Get()) {
        word->id_text = on ? kOnKey : kOffKey;
        word->ChangeFont();
    }
}
