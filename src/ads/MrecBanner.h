#pragma once
// The close control shown over the medium-rectangle ad: closing it hides the MREC (the banner
// comes back) and the control itself. The ad facade sets what closing does as it shows it.
#include <functional>

#include "engine/core/Component.h"

namespace pw {
class Transform;
}

class MrecBanner : public pw::Component {
public:
    // A small round close button above the bottom-centre MREC, created inactive.
    static MrecBanner* Create(pw::Transform* canvas);

    // Hides the MREC; set by the ad facade each time it shows the control.
    std::function<void()> onClose;

    void OnClose();
};
