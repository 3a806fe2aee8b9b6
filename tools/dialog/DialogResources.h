// The identifiers shared by the resource script and the code: the dialog,
// one label and one control per setting, the paper group and the buttons.
#pragma once

#define IDD_SETTINGS 100
#define IDI_DIALOG 101

// A setting's label is its control's identifier plus one.
#define IDC_TEXTTYPE 1000
#define IDC_TEXT 1002
#define IDC_FONT 1004
#define IDC_FONTSTYLE 1006
#define IDC_TEXTSIZE 1008
#define IDC_TEXTSIZE_SPIN 1010
#define IDC_ANGLE 1012
#define IDC_ANGLE_SPIN 1014
#define IDC_ANGLE_SLIDER 1015
#define IDC_COLOR 1016
#define IDC_DENSITY 1018
#define IDC_POSITION 1020
#define IDC_REPEAT 1022
#define IDC_LINESPACE 1024
#define IDC_LINESPACE_SPIN 1026
#define IDC_PATTERNEFFECTS 1028
#define IDC_OUTLINE 1030
#define IDC_REVERSEPATTERNS 1032
#define IDC_PAPER 1034
#define IDC_DOCUMENTSIZE_X 1036
#define IDC_DOCUMENTSIZE_Y 1038
#define IDC_ORIENTATION 1040
#define IDC_PAPER_GROUP 1042
#define IDC_PATTERN_GROUP 1043

#define IDC_PREVIEW 1100
#define IDC_REASON 1101
#define IDC_OPEN 1110
#define IDC_SAVE 1111
#define IDC_COPY 1112
#define IDC_EXPORT 1113
#define IDC_OVER_DEFAULTS 1114
