/* The Win32 surface that the plug-in and its hosts use, declared for Linux.
   Names, values and calling shapes are Win32's; only what is used is here.
   WCHAR is a UTF-16 code unit, as on Windows, so wide literals go through
   TEXT(). C hosts need C11, for char16_t and u"" literals. */
#ifndef STANDIN_WINDOWS_H
#define STANDIN_WINDOWS_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#if !defined(__STDC_VERSION__) || __STDC_VERSION__ < 201112L
#error "this windows.h needs C11 or later (-std=c11): WCHAR is char16_t and TEXT() makes u\"\" literals"
#endif
#include <uchar.h>
#endif

#ifdef __cplusplus
/* C linkage keeps the names unmangled, so C and C++ sources link to the same symbols. */
#define STANDIN_EXTERN_C extern "C"
#else
#define STANDIN_EXTERN_C extern
#endif
#define WINAPI
#define CALLBACK
/* Default visibility keeps these functions exported even from a library built with
   -fvisibility=hidden. */
#define WINGDIAPI STANDIN_EXTERN_C __attribute__((visibility("default")))
#define WINBASEAPI WINGDIAPI
#define WINUSERAPI WINGDIAPI

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

typedef unsigned char BYTE;
typedef unsigned short WORD;
/* The 32-bit types are spelled by width because long has 64 bits on 64-bit Linux but 32 on
   Windows; plain long would change the layout of the structures below. */
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int BOOL;
typedef char CHAR;
typedef char16_t WCHAR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
/* Wide enough for a pointer, so a caller of EnumFontFamiliesExW can hand its own state to the
   callback through it. */
typedef LONG_PTR LPARAM;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef WORD LANGID;
typedef void *PVOID, *LPVOID;
typedef WORD *LPWORD;
typedef WCHAR *LPWSTR;
typedef const WCHAR *LPCWSTR;
typedef const CHAR *LPCSTR;

/* The paste happens before the argument is expanded, so the argument must be the literal itself:
   TEXT("a") gives u"a", but a macro's name would merely get a u in front. */
#define TEXT(quote) u##quote

typedef void *HANDLE;
typedef HANDLE HGDIOBJ;
/* Each handle points to a structure of its own that is left undefined, so passing an HPEN where an
   HDC is expected does not compile in C++. All of them still convert to HGDIOBJ, a void pointer;
   the way back needs a cast in C++. */
#define STANDIN_HANDLE(name) typedef struct name##__ *name
STANDIN_HANDLE(HDC);
STANDIN_HANDLE(HBITMAP);
STANDIN_HANDLE(HPEN);
STANDIN_HANDLE(HBRUSH);
STANDIN_HANDLE(HFONT);
STANDIN_HANDLE(HRGN);
STANDIN_HANDLE(HWND);
STANDIN_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;

/* By GDI's convention right and bottom lie just outside the rectangle, so the width is right -
   left with nothing added. */
typedef struct tagRECT { LONG left, top, right, bottom; } RECT, *LPRECT;
typedef struct tagPOINT { LONG x, y; } POINT, *LPPOINT;
typedef struct tagSIZE { LONG cx, cy; } SIZE, *LPSIZE;

/* Red is the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211. The BYTE casts cut each channel to
   eight bits, so 256 becomes 0 and does not spill into the next channel. */
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
/* Its top byte is set, which RGB() leaves at 0, so no colour made by that macro can be mistaken
   for it. */
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFu
/* The cast through LONG_PTR widens -1 to the size of a pointer. As it is not null, a test for null
   alone misses this failure. */
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

/* Bitmaps */
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP;

typedef struct tagBITMAPINFOHEADER {
  /* The caller sets this to the structure's own size, 40 bytes, by which Win32 tells the header
     versions apart. */
  DWORD biSize;
  LONG biWidth;
  /* In a DIB a positive height means that the bottom row comes first in memory, a negative one the
     top row. */
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

/* Blue comes first here, so on a little-endian machine a pixel read as a DWORD is 0x00RRGGBB, with
   red and blue the other way round from COLORREF. */
typedef struct tagRGBQUAD { BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved; } RGBQUAD;
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  /* The one entry stands for a colour table of variable length; a 32-bit BI_RGB bitmap has none. */
  RGBQUAD bmiColors[1];
} BITMAPINFO;

#define BI_RGB 0
#define DIB_RGB_COLORS 0

/* Object types */
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
/* A memory DC has a type of its own, so a check that a handle is a DC has to accept this value as
   well as OBJ_DC. */
#define OBJ_MEMDC 10

/* Raster operations */
#define SRCCOPY 0x00CC0020u
/* Fills with the selected brush and needs no source, which is why it suits PatBlt; SRCCOPY needs
   the source DC of BitBlt. */
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define PS_SOLID 0
#define PS_NULL 5
#define BS_SOLID 0
#define BS_PATTERN 3

typedef struct tagLOGPEN {
  UINT lopnStyle;
  /* Only x holds the pen's width; Win32 ignores y. */
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN;
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  /* As wide as a pointer because with BS_PATTERN it carries the bitmap's handle. */
  ULONG_PTR lbHatch;
} LOGBRUSH;
#define TRANSPARENT 1
#define OPAQUE 2

/* Device capabilities */
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

/* Region results */
#define ERROR 0
/* An empty region is a valid answer and differs from ERROR, which is 0. */
#define NULLREGION 1
#define SIMPLEREGION 2

/* Fonts */
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

typedef struct tagLOGFONTW {
  /* A positive height asks for the cell height, a negative one for the character height without
     internal leading, and 0 for a default. */
  LONG lfHeight;
  LONG lfWidth;
  /* Counted in tenths of a degree, anticlockwise: 450 tilts the line of text by 45 degrees. */
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  /* The 32 units include the terminating zero, so a face name has at most 31. */
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *LPLOGFONTW;

typedef struct tagENUMLOGFONTEXW {
  /* It stays first so that the LOGFONTW pointer an enumeration callback gets can be cast to the
     whole structure. */
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW;

typedef struct tagTEXTMETRICW {
  /* The height is the sum of ascent and descent; external leading is extra space between lines and
     not part of it. */
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *LPTEXTMETRICW;

/* What EnumFontFamiliesExW really passes for a TrueType face behind its
   TEXTMETRICW pointer. */
typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
} FONTSIGNATURE;

typedef struct tagNEWTEXTMETRICW {
  /* The members down to tmCharSet repeat TEXTMETRICW in the same order and types. A callback
     reaches the ones after them by casting its pointer, so the two lists must stay alike. */
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  /* From here on the members exist only for TrueType faces; a callback has to see
     TRUETYPE_FONTTYPE in its type argument before it reads them. */
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICW;

typedef struct tagNEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXW;

#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040

/* The callback's answer steers the enumeration: 0 stops it, any other value asks for the next
   font. */
typedef int(CALLBACK *FONTENUMPROCW)(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM);

#define FW_NORMAL 400
#define FW_BOLD 700
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238

#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define OUT_STROKE_PRECIS 3
#define CLIP_STROKE_PRECIS 2
#define PROOF_QUALITY 2
/* In tmPitchAndFamily this bit means the reverse of its name: it is set for a variable-pitch font.
   FIXED_PITCH, also 1, is a request in lfPitchAndFamily and means what it says. */
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
/* The string passed to ExtTextOutW then holds glyph indices instead of characters, 16 bits each,
   and they are valid just for the font they were looked up in. */
#define ETO_GLYPH_INDEX 0x0010
/* A character the font lacks is then answered as 0xFFFF, which tells it apart from a real glyph
   index. */
#define GGI_MARK_NONEXISTING_GLYPHS 0x0001

/* Locale */
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
/* A flag to be combined by OR with an LCTYPE such as LOCALE_SDECIMAL; it asks for the locale's
   standard value instead of the user's own setting. */
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
/* The low ten bits name the language, the bits above them the region: 0x0407 and 0x0C07, German in
   Germany and in Austria, both give 0x07. */
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)

/* Structured exceptions: declared so that one source builds; Linux raises none. */
#define EXCEPTION_MAXIMUM_PARAMETERS 15
typedef struct _EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  struct _EXCEPTION_RECORD *ExceptionRecord;
  PVOID ExceptionAddress;
  DWORD NumberParameters;
  /* NumberParameters tells how many entries are filled. For an access violation entry 1 is the
     address that was touched. */
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
} EXCEPTION_RECORD, *PEXCEPTION_RECORD;
/* Left incomplete, so it can be passed by pointer but not looked into or copied. */
typedef struct _CONTEXT CONTEXT, *PCONTEXT;
typedef struct _EXCEPTION_POINTERS {
  PEXCEPTION_RECORD ExceptionRecord;
  PCONTEXT ContextRecord;
} EXCEPTION_POINTERS;
#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_FLT_DIVIDE_BY_ZERO 0xC000008Eu
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u

/* Device contexts and objects */
WINGDIAPI HDC WINAPI CreateCompatibleDC(HDC hdc);
/* Pairs with CreateCompatibleDC; a DC from GetDC goes back through ReleaseDC instead. */
WINGDIAPI BOOL WINAPI DeleteDC(HDC hdc);
/* The format follows the DC's selected bitmap. In GDI a fresh memory DC holds a monochrome one, so
   passing that DC gives a monochrome bitmap; pass the DC to be matched. */
WINGDIAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
/* The memory returned through ppvBits belongs to the bitmap and goes with it when no section is
   given. GDI may batch drawing, so call GdiFlush before touching the bits directly. */
WINGDIAPI HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits,
                                          HANDLE hSection, DWORD offset);
/* Answers the object selected before, except for regions. Keep it and select it back before
   deleting the new one, since an object must not be deleted while selected. */
WINGDIAPI HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WINGDIAPI BOOL WINAPI DeleteObject(HGDIOBJ ho);
WINGDIAPI HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
WINGDIAPI int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
WINGDIAPI DWORD WINAPI GetObjectType(HGDIOBJ h);
WINGDIAPI int WINAPI GetDeviceCaps(HDC hdc, int index);
WINGDIAPI BOOL WINAPI GdiFlush(void);

/* Pens, brushes, drawing */
WINGDIAPI HPEN WINAPI CreatePen(int style, int width, COLORREF color);
WINGDIAPI HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WINGDIAPI HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);
/* The pen draws the outline and the brush fills the inside; right and bottom are excluded. */
WINGDIAPI BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
WINGDIAPI BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color);
WINGDIAPI COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
WINGDIAPI BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
WINGDIAPI BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WINGDIAPI COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
WINGDIAPI COLORREF WINAPI GetTextColor(HDC hdc);
WINGDIAPI int WINAPI SetBkMode(HDC hdc, int mode);
WINGDIAPI int WINAPI GetBkMode(HDC hdc);
WINGDIAPI COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
WINGDIAPI COLORREF WINAPI GetBkColor(HDC hdc);

/* Regions and clipping */
WINGDIAPI HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
/* GDI takes a copy, so the caller still owns the region and deletes it; a null region removes the
   clipping. */
WINGDIAPI int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
WINGDIAPI int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
WINGDIAPI int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);

/* Fonts and text */
WINGDIAPI HFONT WINAPI CreateFontIndirectW(const LOGFONTW *lplf);
WINGDIAPI DWORD WINAPI GetGlyphIndicesW(HDC hdc, LPCWSTR lpstr, int c, LPWORD pgi, DWORD fl);
WINGDIAPI BOOL WINAPI GetTextExtentPointI(HDC hdc, LPWORD pgiIn, int cgi, LPSIZE psize);
/* The count c rules, not a terminator. A null lpDx leaves the spacing to the font; otherwise it
   gives the distance from each character cell to the next. */
WINGDIAPI BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCWSTR lpString,
                                  UINT c, const INT *lpDx);
WINGDIAPI BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
WINGDIAPI int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName);
WINGDIAPI int WINAPI GetTextCharset(HDC hdc);
WINGDIAPI int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam,
                                         DWORD dwFlags);

/* User services */
WINUSERAPI HDC WINAPI GetDC(HWND hWnd);
WINUSERAPI int WINAPI ReleaseDC(HWND hWnd, HDC hDC);

/* Kernel services */
WINBASEAPI LCID WINAPI GetUserDefaultLCID(void);
WINBASEAPI LANGID WINAPI GetUserDefaultUILanguage(void);
WINBASEAPI int WINAPI GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);
WINBASEAPI BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule);

/* Loader and BMP files, for hosts: one host source loads the plug-in and
   saves a picture the same way on both builds. */
typedef INT_PTR(WINAPI *FARPROC)();
#define ERROR_SUCCESS 0
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_BAD_EXE_FORMAT 193
WINBASEAPI HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
/* The name is narrow even though LoadLibraryW takes a wide one. Cast the result to the function's
   real type before calling it. */
WINBASEAPI FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE hLibModule);
WINBASEAPI DWORD WINAPI GetLastError(void);
WINBASEAPI void WINAPI SetLastError(DWORD dwErrCode);

#pragma pack(push, 2)
/* The packing to 2 bytes keeps this at the 14 bytes the file format has; with natural alignment
   bfSize would move to offset 4 and the size grow to 16. */
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  /* Counted from the start of the file: 14 + 40 = 54 for a bitmap with a BITMAPINFOHEADER and no
     colour table. */
  DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)

/* The DC state that places drawing (mapping mode, window and viewport, world
   transform, layout), and monochrome bitmaps made directly. */
typedef struct tagXFORM {
  /* A point maps to x * eM11 + y * eM21 + eDx and x * eM12 + y * eM22 + eDy, so eM12 and eM21
     carry rotation and shear. */
  float eM11, eM12, eM21, eM22, eDx, eDy;
} XFORM, *LPXFORM;

/* One unit is one pixel and y grows downwards; in the metric, English and twips modes y grows
   upwards. */
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
/* Window and viewport extents can be set in this mode and in MM_ISOTROPIC, which adjusts them to
   keep both axes to one scale; the other modes fix them. */
#define MM_ANISOTROPIC 8
#define GM_COMPATIBLE 1
/* Has to be set before SetWorldTransform or ModifyWorldTransform, which fail in the compatible
   mode. */
#define GM_ADVANCED 2
#define MWT_IDENTITY 1
/* The given matrix is applied before the current one; with MWT_RIGHTMULTIPLY it is applied after
   it. */
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3
#define LAYOUT_RTL 0x00000001
#define LAYOUT_BITMAPORIENTATIONPRESERVED 0x00000008

WINGDIAPI int WINAPI SetMapMode(HDC hdc, int mode);
WINGDIAPI int WINAPI GetMapMode(HDC hdc);
WINGDIAPI BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
WINGDIAPI BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT point);
WINGDIAPI BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
WINGDIAPI BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT point);
/* Extents work as a ratio: x goes to (x - window origin) * viewport extent / window extent +
   viewport origin. With a window of 100 and a viewport of 200, x = 10 lands at 20 if both origins
   are 0. */
WINGDIAPI BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old);
WINGDIAPI BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE size);
WINGDIAPI BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old);
WINGDIAPI BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE size);
WINGDIAPI int WINAPI SetGraphicsMode(HDC hdc, int mode);
WINGDIAPI int WINAPI GetGraphicsMode(HDC hdc);
WINGDIAPI BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM *xform);
WINGDIAPI BOOL WINAPI GetWorldTransform(HDC hdc, LPXFORM xform);
WINGDIAPI BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM *xform, DWORD mode);
WINGDIAPI DWORD WINAPI SetLayout(HDC hdc, DWORD layout);
WINGDIAPI DWORD WINAPI GetLayout(HDC hdc);
/* Rows of bits are padded to 2 bytes here, not to 4 as in a DIB: nine monochrome pixels take 2
   bytes a row. */
WINGDIAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits);

#endif
