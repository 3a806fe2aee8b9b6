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
// Ends a claim. True when the object was released meanwhile: the caller
// then deletes it, as the release could not.
bool Unclaim(CopyPatternPreview *preview);
// The object, taken off the registry; null when the pointer was not live,
// or when a paint holds it, which deletes it once it ends.
CopyPatternPreview *Remove(const void *pointer);

}  // namespace preview_registry
