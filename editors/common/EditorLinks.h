#pragma once
// A state of a level editor that listens to the message center and the table core while it
// runs. When the scene goes, its objects go with it: the host then cuts only these links,
// touching no scene object.
#include "core/pool/PoolCoreStateId.h"

namespace banked::editors {

class EditorLinks {
  public:
    virtual ~EditorLinks() = default;
    // The message center's and the core's links to this state cut; safe when the core is gone.
    virtual void ReleaseListeners() = 0;
    // The core entered state `id` (while attached).
    virtual void OnCoreEnter(core::PoolCoreStateId id) = 0;

  protected:
    // Hearing the core's state changes, and no longer.
    void AttachCore();
    void DetachCore();
};

}  // namespace banked::editors
