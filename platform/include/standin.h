/* Controls of the Windows stand-in that Windows itself does not have: what a
   test or a host needs to see leaks, provoke failures and pick the user's
   locale. Nothing of the plug-in includes this. */
#ifndef STANDIN_STANDIN_H
#define STANDIN_STANDIN_H

#include <windows.h>

/* Drawing objects alive now: DCs, bitmaps, pens, brushes, fonts, regions;
   stock objects and the screen DC not counted. */
WINGDIAPI size_t WINAPI StandInLiveObjectCount(void);

/* Object creations so far, and a way to make creation number n (counted from
   the call, 1 = the next one) fail as GDI does, with a null handle. 0 turns
   the failure off. */
WINGDIAPI size_t WINAPI StandInCreationCount(void);
WINGDIAPI void WINAPI StandInFailCreation(size_t n);

/* The largest bitmap the stand-in makes, in pixels; bigger requests fail
   like an out-of-memory bitmap in GDI. */
#define STANDIN_MAX_BITMAP_PIXELS (64u * 1024u * 1024u)

/* The user's locale and UI language come from the process environment
   (LC_ALL, then LC_NUMERIC or LC_MESSAGES, then LANG, as POSIX orders them),
   read at every call. A name set here (such as "de_DE" or "ja_JP") takes
   precedence; NULL returns to the environment. */
WINBASEAPI void WINAPI StandInSetUserLocale(const char *name);
WINBASEAPI void WINAPI StandInSetUILanguage(const char *name);

/* A record of the text calls, for tests that check where each copy of a
   text goes: while recording is on, every ExtTextOutW that finds a font is
   kept with its reference point, options, the selected font's escapement and
   its first STANDIN_TEXT_CALL_UNITS code units (glyph indices when
   ETO_GLYPH_INDEX is given). Turning recording on clears the record. */
#define STANDIN_TEXT_CALL_UNITS 64
typedef struct StandInTextCall {
  int x, y;
  UINT options;
  LONG escapement;
  UINT count; /* code units the call passed, all of them */
  WCHAR units[STANDIN_TEXT_CALL_UNITS];
} StandInTextCall;
WINGDIAPI void WINAPI StandInRecordTextCalls(BOOL on);
WINGDIAPI size_t WINAPI StandInTextCallCount(void);
WINGDIAPI BOOL WINAPI StandInTextCallAt(size_t index, StandInTextCall *call);

/* While set, GetTextExtentPointI answers this size for every run it is
   given, so that a test can lay text boxes of known size; NULL ends it. */
WINGDIAPI void WINAPI StandInSetTextExtent(const SIZE *size);

/* The stand-in's speed work (caches, masks, deferred fills, vector loops)
   gives the same pixels and answers as its plain road, which is the
   reference. STANDIN_PLAIN_ROAD=1 in the environment, read once per
   process, turns the speed work off; this call sets it for tests from now
   on (TRUE = the plain road only). */
WINGDIAPI void WINAPI StandInSetPlainRoad(BOOL on);

#endif
