// The preview objects this library has handed out and not yet taken back.
// Every pointer a host passes is looked up here before it is used, so one
// that was never handed out, or was already released, is never touched.
// A paint claims its object for the call: a host that breaks the rule of one
// thread at a time gets 0 from the second paint instead of two paints
// tearing the same renderer apart.
#pragma once

class CopyPatternPreview;

namespace preview_registry {

// Throws std::bad_alloc when the entry cannot be made.
void Add(CopyPatternPreview *preview);
// The object, claimed for this call, when the pointer is a live one that no
// other call holds; null otherwise.
CopyPatternPreview *Claim(const void *pointer);
// Ends a claim; an object released meanwhile is destroyed now, as the
// release could not. May run a second time after a fault in the first.
void Unclaim(CopyPatternPreview *preview);
// Destroys the object; nothing when the pointer is not live. An object a
// paint holds is destroyed when the paint ends.
void Release(const void *pointer);
// Destroys every object no paint holds (the module is being unloaded).
void ReleaseAll();

}  // namespace preview_registry
