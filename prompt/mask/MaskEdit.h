// The masked-input engine behind a single-line edit box. Without a window it serves to validate values.
#pragma once

#include "prompt/mask/MaskWindow.h"

class CMaskEdit : public CMaskWindow {
public:
    bool LimitText(int limit) override {
        SendMessage(EM_LIMITTEXT, limit, 0);
        return CMaskBase::LimitText(limit);
    }

private:
    HWND EditWindow() const override { return Window(); }
};
