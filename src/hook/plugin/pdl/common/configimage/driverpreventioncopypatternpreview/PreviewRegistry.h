// The preview objects this library has handed out and not yet taken back.
// Every pointer a host passes is looked up here before it is used, so one
// that was never handed out, or was already released, is never touched.
#pragma once

class CopyPatternPreview;

namespace preview_registry {

// Throws std::bad_alloc when the entry cannot be made.
void Add(CopyPatternPreview *preview);
// The object, when the pointer is a live one; null otherwise.
CopyPatternPreview *Find(const void *pointer);
// The object, taken off the registry; null when the pointer was not live.
CopyPatternPreview *Remove(const void *pointer);

}  // namespace preview_registry
