// Read-backs into the host's kind of picture, so that they are written
// with the same PNG writer as the preview tool's.
#include "WindowShot.h"

std::unique_ptr<HostCanvas> ClientShot(HWND window) {
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return nullptr;
  auto shot = std::make_unique<HostCanvas>(client.right, client.bottom);
  HDC screen = shot->valid() ? GetDC(window) : nullptr;
  if (!screen) return nullptr;
  const BOOL copied = BitBlt(shot->dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  GdiFlush();
  return copied ? std::move(shot) : nullptr;
}
