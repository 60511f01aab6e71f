#pragma once
// The close control shown over the medium-rectangle ad: closing it hides the MREC (the banner
// comes back) and the control itself.
#include "platform/core/Component.h"

namespace pw {
class Transform;
}

class MrecBanner : public pw::Component {
public:
    // A small round close button above the bottom-centre MREC, created inactive.
    static MrecBanner* Create(pw::Transform* canvas);

    void OnClose();
};
