// The object behind the host's opaque pointer: a thin owner of one renderer
// that translates the host's setting names on the way in.
#pragma once

#include "renderer/CopyPatternRenderer.h"

class CopyPatternPreview {
public:
  using RendererFactory = boost::shared_ptr<CopyPatternRenderer> (*)();

  // The factory is CreateRenderer but for tests that paint with a renderer
  // of their own through the exports.
  explicit CopyPatternPreview(RendererFactory factory = &CreateRenderer) : factory_(factory) {}
  CopyPatternPreview(const CopyPatternPreview &) = delete;
  CopyPatternPreview &operator=(const CopyPatternPreview &) = delete;

  virtual ~CopyPatternPreview();
  virtual void Paint(HDC dc);
  // Takes the host's map, translates its names in place and hands it to the
  // renderer whole: the host's pairs are copied once, by the list walk.
  virtual void SetSettings(SettingsMap hostSettings);
  virtual bool Initialize();

  // Whether the last Paint reached the host's DC.
  bool Painted() const;
  // The blocks the object was made of (the module's allocator counts them),
  // so that a release that faults frees them all the same.
  call_ledger::Blocks &blocks() { return blocks_; }

private:
  boost::shared_ptr<CopyPatternRenderer> renderer;
  RendererFactory factory_;
  call_ledger::Blocks blocks_;
};
