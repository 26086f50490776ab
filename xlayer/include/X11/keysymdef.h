/*
 * Keysym names and values, from the X protocol's keysym encoding: the
 * function and modifier keys (XK_MISCELLANY), a few keyboard-extension keys
 * (XK_XKB_KEYS) and Latin-1 (XK_LATIN1). Each group is defined when its
 * XK_ macro is; keysym.h defines all three and includes this file.
 *
 * Each group has a guard of its own rather than the file: a program may
 * include this file for one group and later keysym.h for all of them.
 */
#ifndef PELLMARK_KEYSYMDEF_VOID
#define PELLMARK_KEYSYMDEF_VOID
/* Defined whichever groups are requested. It is the one value here wider than 16 bits: kept in a
   16-bit variable it would become 0xffff, which is XK_Delete, so hold keysyms in a type of at
   least 24 bits. */
#define XK_VoidSymbol 0xffffff
#endif

#if defined(XK_MISCELLANY) && !defined(PELLMARK_KEYSYMDEF_MISCELLANY)
#define PELLMARK_KEYSYMDEF_MISCELLANY

/* TTY function keys */
#define XK_BackSpace 0xff08
/* The low seven bits of this key are its ASCII control code: 0xff09 & 0x7f is 0x09, and likewise
   0xff0d gives carriage return and 0xff1b gives escape. Pause, Scroll_Lock and Sys_Req have no
   such character meaning, so the mask can't be applied blindly to the whole block. */
#define XK_Tab 0xff09
#define XK_Linefeed 0xff0a
#define XK_Clear 0xff0b
#define XK_Return 0xff0d
#define XK_Pause 0xff13
#define XK_Scroll_Lock 0xff14
#define XK_Sys_Req 0xff15
#define XK_Escape 0xff1b
/* Lies at the very top of the 0xff00 page, away from the other TTY keys, so a range test from
   XK_BackSpace to XK_Escape misses it. The same mask still works: 0xffff & 0x7f is 0x7f, ASCII
   DEL. */
#define XK_Delete 0xffff

/* International and multi-key character composition */
#define XK_Multi_key 0xff20
#define XK_Codeinput 0xff37
#define XK_SingleCandidate 0xff3c
#define XK_MultipleCandidate 0xff3d
#define XK_PreviousCandidate 0xff3e

/* Cursor control and motion */
#define XK_Home 0xff50
#define XK_Left 0xff51
#define XK_Up 0xff52
#define XK_Right 0xff53
#define XK_Down 0xff54
#define XK_Prior 0xff55
/* Same value as XK_Prior, as XK_Page_Down is for XK_Next. A switch that lists both names of a pair
   won't compile because the case labels repeat, and a lookup from value to name can return only
   one of them. */
#define XK_Page_Up 0xff55
#define XK_Next 0xff56
#define XK_Page_Down 0xff56
#define XK_End 0xff57
#define XK_Begin 0xff58

/* Miscellaneous functions */
#define XK_Select 0xff60
#define XK_Print 0xff61
#define XK_Execute 0xff62
#define XK_Insert 0xff63
#define XK_Undo 0xff65
#define XK_Redo 0xff66
#define XK_Menu 0xff67
#define XK_Find 0xff68
#define XK_Cancel 0xff69
#define XK_Help 0xff6a
#define XK_Break 0xff6b
#define XK_Mode_switch 0xff7e
/* Another name for XK_Mode_switch; XK_ISO_Group_Shift in the XKB group has this value too, so the
   three can't be told apart. */
#define XK_script_switch 0xff7e
#define XK_Num_Lock 0xff7f

/* Keypad */
#define XK_KP_Space 0xff80
/* From here the keypad keys that stand for a character carry its ASCII code in the low seven bits:
   0xff89 gives tab, 0xffaa gives '*' and 0xffb5 gives '5'. XK_KP_Space is the exception, since
   0xff80 & 0x7f is 0 and not 0x20. */
#define XK_KP_Tab 0xff89
/* Distinct from XK_Return, so code that accepts either Enter key must test both values. */
#define XK_KP_Enter 0xff8d
#define XK_KP_F1 0xff91
#define XK_KP_F2 0xff92
#define XK_KP_F3 0xff93
#define XK_KP_F4 0xff94
/* From XK_KP_Home to XK_KP_Begin each value is the main cursor key's plus 0x45: 0xff50 + 0x45 is
   0xff95. The offset stops there: XK_KP_Insert less 0x45 is 0xff59, while XK_Insert is 0xff63. */
#define XK_KP_Home 0xff95
#define XK_KP_Left 0xff96
#define XK_KP_Up 0xff97
#define XK_KP_Right 0xff98
#define XK_KP_Down 0xff99
#define XK_KP_Prior 0xff9a
#define XK_KP_Page_Up 0xff9a
#define XK_KP_Next 0xff9b
#define XK_KP_Page_Down 0xff9b
#define XK_KP_End 0xff9c
#define XK_KP_Begin 0xff9d
#define XK_KP_Insert 0xff9e
#define XK_KP_Delete 0xff9f
/* Listed out of numeric order: this is the highest keypad value, directly below XK_F1, so a keypad
   range test must end here and not at XK_KP_9. */
#define XK_KP_Equal 0xffbd
#define XK_KP_Multiply 0xffaa
#define XK_KP_Add 0xffab
#define XK_KP_Separator 0xffac
#define XK_KP_Subtract 0xffad
#define XK_KP_Decimal 0xffae
#define XK_KP_Divide 0xffaf
/* The ten digits are consecutive, so subtracting XK_KP_0 gives the number: 0xffb7 - 0xffb0 is 7. */
#define XK_KP_0 0xffb0
#define XK_KP_1 0xffb1
#define XK_KP_2 0xffb2
#define XK_KP_3 0xffb3
#define XK_KP_4 0xffb4
#define XK_KP_5 0xffb5
#define XK_KP_6 0xffb6
#define XK_KP_7 0xffb7
#define XK_KP_8 0xffb8
#define XK_KP_9 0xffb9

/* Function keys: F1 to F35; L1 to L10 and R1 to R15 name F11 to F35 */
#define XK_F1 0xffbe
/* Function keys run without a gap, so Fn is XK_F1 + n - 1: F12 is 0xffbe + 11, or 0xffc9. */
#define XK_F2 0xffbf
#define XK_F3 0xffc0
#define XK_F4 0xffc1
#define XK_F5 0xffc2
#define XK_F6 0xffc3
#define XK_F7 0xffc4
#define XK_F8 0xffc5
#define XK_F9 0xffc6
#define XK_F10 0xffc7
#define XK_F11 0xffc8
#define XK_F12 0xffc9
#define XK_F13 0xffca
#define XK_F14 0xffcb
#define XK_F15 0xffcc
#define XK_F16 0xffcd
#define XK_F17 0xffce
#define XK_F18 0xffcf
#define XK_F19 0xffd0
#define XK_F20 0xffd1
#define XK_F21 0xffd2
#define XK_F22 0xffd3
#define XK_F23 0xffd4
#define XK_F24 0xffd5
#define XK_F25 0xffd6
#define XK_F26 0xffd7
#define XK_F27 0xffd8
#define XK_F28 0xffd9
#define XK_F29 0xffda
#define XK_F30 0xffdb
#define XK_F31 0xffdc
#define XK_F32 0xffdd
#define XK_F33 0xffde
#define XK_F34 0xffdf
#define XK_F35 0xffe0
/* These aliases can't share a switch with the F names they repeat: XK_L1 is XK_F11 and XK_L10 is
   XK_F20. */
#define XK_L1 0xffc8
#define XK_L2 0xffc9
#define XK_L3 0xffca
#define XK_L4 0xffcb
#define XK_L5 0xffcc
#define XK_L6 0xffcd
#define XK_L7 0xffce
#define XK_L8 0xffcf
#define XK_L9 0xffd0
#define XK_L10 0xffd1
/* Continues where the L names end: XK_R1 is XK_F21 and XK_R15 is XK_F35. */
#define XK_R1 0xffd2
#define XK_R2 0xffd3
#define XK_R3 0xffd4
#define XK_R4 0xffd5
#define XK_R5 0xffd6
#define XK_R6 0xffd7
#define XK_R7 0xffd8
#define XK_R8 0xffd9
#define XK_R9 0xffda
#define XK_R10 0xffdb
#define XK_R11 0xffdc
#define XK_R12 0xffdd
#define XK_R13 0xffde
#define XK_R14 0xffdf
#define XK_R15 0xffe0

/* Modifiers */
#define XK_Shift_L 0xffe1
/* The modifiers fill 0xffe1 to 0xffee, and in each left and right pair the left key is odd and the
   right is one more. A range test over them also takes in Caps_Lock and Shift_Lock, but not
   Num_Lock, Scroll_Lock or Mode_switch, which have values elsewhere. */
#define XK_Shift_R 0xffe2
#define XK_Control_L 0xffe3
#define XK_Control_R 0xffe4
#define XK_Caps_Lock 0xffe5
#define XK_Shift_Lock 0xffe6
#define XK_Meta_L 0xffe7
#define XK_Meta_R 0xffe8
#define XK_Alt_L 0xffe9
#define XK_Alt_R 0xffea
#define XK_Super_L 0xffeb
#define XK_Super_R 0xffec
#define XK_Hyper_L 0xffed
#define XK_Hyper_R 0xffee

#endif /* XK_MISCELLANY */

#if defined(XK_XKB_KEYS) && !defined(PELLMARK_KEYSYMDEF_XKB_KEYS)
#define PELLMARK_KEYSYMDEF_XKB_KEYS

#define XK_ISO_Lock 0xfe01
#define XK_ISO_Level2_Latch 0xfe02
#define XK_ISO_Level3_Shift 0xfe03
#define XK_ISO_Level3_Latch 0xfe04
#define XK_ISO_Level3_Lock 0xfe05
/* The one key of this group outside the 0xfe00 page, so a test on the high byte doesn't find it. */
#define XK_ISO_Group_Shift 0xff7e
/* With XKB keymaps, Shift and Tab commonly produce this instead of XK_Tab, so backward focus
   movement needs to check for it. */
#define XK_ISO_Left_Tab 0xfe20

#endif /* XK_XKB_KEYS */

#if defined(XK_LATIN1) && !defined(PELLMARK_KEYSYMDEF_LATIN1)
#define PELLMARK_KEYSYMDEF_LATIN1

/* Latin-1: the keysym of each character is its code (ISO 8859-1) */
#define XK_space 0x0020
/* When turning a character into a keysym, go through unsigned char: where char is signed, 0xe9
   would otherwise sign-extend to a negative number and not match XK_eacute. */
#define XK_exclam 0x0021
#define XK_quotedbl 0x0022
#define XK_numbersign 0x0023
#define XK_dollar 0x0024
#define XK_percent 0x0025
#define XK_ampersand 0x0026
#define XK_apostrophe 0x0027
#define XK_parenleft 0x0028
#define XK_parenright 0x0029
#define XK_asterisk 0x002a
#define XK_plus 0x002b
#define XK_comma 0x002c
#define XK_minus 0x002d
#define XK_period 0x002e
#define XK_slash 0x002f
#define XK_quoteright 0x0027  /* deprecated */
/* Consecutive like the keypad digits, but with different values: the character 5 is 0x0035 here
   and 0xffb5 on the keypad. */
#define XK_0 0x0030
#define XK_1 0x0031
#define XK_2 0x0032
#define XK_3 0x0033
#define XK_4 0x0034
#define XK_5 0x0035
#define XK_6 0x0036
#define XK_7 0x0037
#define XK_8 0x0038
#define XK_9 0x0039
#define XK_colon 0x003a
#define XK_semicolon 0x003b
#define XK_less 0x003c
#define XK_equal 0x003d
#define XK_greater 0x003e
#define XK_question 0x003f
#define XK_at 0x0040
/* Each capital is 0x20 below its small letter, so XK_A + 0x20 is XK_a. The two cases are separate
   keysyms, and a shortcut that ignores case must fold them first. */
#define XK_A 0x0041
#define XK_B 0x0042
#define XK_C 0x0043
#define XK_D 0x0044
#define XK_E 0x0045
#define XK_F 0x0046
#define XK_G 0x0047
#define XK_H 0x0048
#define XK_I 0x0049
#define XK_J 0x004a
#define XK_K 0x004b
#define XK_L 0x004c
#define XK_M 0x004d
#define XK_N 0x004e
#define XK_O 0x004f
#define XK_P 0x0050
#define XK_Q 0x0051
#define XK_R 0x0052
#define XK_S 0x0053
#define XK_T 0x0054
#define XK_U 0x0055
#define XK_V 0x0056
#define XK_W 0x0057
#define XK_X 0x0058
#define XK_Y 0x0059
#define XK_Z 0x005a
#define XK_bracketleft 0x005b
#define XK_backslash 0x005c
#define XK_bracketright 0x005d
#define XK_asciicircum 0x005e
#define XK_underscore 0x005f
#define XK_grave 0x0060
#define XK_quoteleft 0x0060  /* deprecated */
#define XK_a 0x0061
#define XK_b 0x0062
#define XK_c 0x0063
#define XK_d 0x0064
#define XK_e 0x0065
#define XK_f 0x0066
#define XK_g 0x0067
#define XK_h 0x0068
#define XK_i 0x0069
#define XK_j 0x006a
#define XK_k 0x006b
#define XK_l 0x006c
#define XK_m 0x006d
#define XK_n 0x006e
#define XK_o 0x006f
#define XK_p 0x0070
#define XK_q 0x0071
#define XK_r 0x0072
#define XK_s 0x0073
#define XK_t 0x0074
#define XK_u 0x0075
#define XK_v 0x0076
#define XK_w 0x0077
#define XK_x 0x0078
#define XK_y 0x0079
#define XK_z 0x007a
#define XK_braceleft 0x007b
#define XK_bar 0x007c
#define XK_braceright 0x007d
#define XK_asciitilde 0x007e
/* The values jump from 0x7e to 0xa0 because the codes between are control characters, which have
   no keysym in this group. */
#define XK_nobreakspace 0x00a0
#define XK_exclamdown 0x00a1
#define XK_cent 0x00a2
#define XK_sterling 0x00a3
#define XK_currency 0x00a4
#define XK_yen 0x00a5
#define XK_brokenbar 0x00a6
#define XK_section 0x00a7
#define XK_diaeresis 0x00a8
#define XK_copyright 0x00a9
#define XK_ordfeminine 0x00aa
#define XK_guillemotleft 0x00ab
#define XK_notsign 0x00ac
#define XK_hyphen 0x00ad
#define XK_registered 0x00ae
#define XK_macron 0x00af
#define XK_degree 0x00b0
#define XK_plusminus 0x00b1
#define XK_twosuperior 0x00b2
#define XK_threesuperior 0x00b3
#define XK_acute 0x00b4
#define XK_mu 0x00b5
#define XK_paragraph 0x00b6
#define XK_periodcentered 0x00b7
#define XK_cedilla 0x00b8
#define XK_onesuperior 0x00b9
#define XK_masculine 0x00ba
#define XK_guillemotright 0x00bb
#define XK_onequarter 0x00bc
#define XK_onehalf 0x00bd
#define XK_threequarters 0x00be
#define XK_questiondown 0x00bf
/* The 0x20 case offset holds for the accented letters up to XK_THORN, as in 0x00c0 and 0x00e0,
   except at XK_multiply. */
#define XK_Agrave 0x00c0
#define XK_Aacute 0x00c1
#define XK_Acircumflex 0x00c2
#define XK_Atilde 0x00c3
#define XK_Adiaeresis 0x00c4
#define XK_Aring 0x00c5
#define XK_AE 0x00c6
#define XK_Ccedilla 0x00c7
#define XK_Egrave 0x00c8
#define XK_Eacute 0x00c9
#define XK_Ecircumflex 0x00ca
#define XK_Ediaeresis 0x00cb
#define XK_Igrave 0x00cc
#define XK_Iacute 0x00cd
#define XK_Icircumflex 0x00ce
#define XK_Idiaeresis 0x00cf
#define XK_ETH 0x00d0
#define XK_Ntilde 0x00d1
#define XK_Ograve 0x00d2
#define XK_Oacute 0x00d3
#define XK_Ocircumflex 0x00d4
#define XK_Otilde 0x00d5
#define XK_Odiaeresis 0x00d6
/* Not a letter: adding 0x20 gives XK_division, so case folding must skip this pair. */
#define XK_multiply 0x00d7
#define XK_Oslash 0x00d8
#define XK_Ugrave 0x00d9
#define XK_Uacute 0x00da
#define XK_Ucircumflex 0x00db
#define XK_Udiaeresis 0x00dc
#define XK_Yacute 0x00dd
#define XK_THORN 0x00de
/* Has no capital in Latin-1. It is 0x20 below XK_ydiaeresis, but the two are unrelated letters. */
#define XK_ssharp 0x00df
#define XK_agrave 0x00e0
#define XK_aacute 0x00e1
#define XK_acircumflex 0x00e2
#define XK_atilde 0x00e3
#define XK_adiaeresis 0x00e4
#define XK_aring 0x00e5
#define XK_ae 0x00e6
#define XK_ccedilla 0x00e7
#define XK_egrave 0x00e8
#define XK_eacute 0x00e9
#define XK_ecircumflex 0x00ea
#define XK_ediaeresis 0x00eb
#define XK_igrave 0x00ec
#define XK_iacute 0x00ed
#define XK_icircumflex 0x00ee
#define XK_idiaeresis 0x00ef
#define XK_eth 0x00f0
#define XK_ntilde 0x00f1
#define XK_ograve 0x00f2
#define XK_oacute 0x00f3
#define XK_ocircumflex 0x00f4
#define XK_otilde 0x00f5
#define XK_odiaeresis 0x00f6
#define XK_division 0x00f7
#define XK_oslash 0x00f8
#define XK_ugrave 0x00f9
#define XK_uacute 0x00fa
#define XK_ucircumflex 0x00fb
#define XK_udiaeresis 0x00fc
#define XK_yacute 0x00fd
#define XK_thorn 0x00fe
#define XK_ydiaeresis 0x00ff
/* Other spellings of the same keysyms */
#define XK_guillemetleft 0x00ab
#define XK_guillemetright 0x00bb
#define XK_ordmasculine 0x00ba
/* Differs from XK_ETH only in the case of its name, and both mean the capital; XK_eth is the small
   letter, 0x00f0. A name lookup must therefore respect case. */
#define XK_Eth 0x00d0
#define XK_Ooblique 0x00d8
#define XK_Thorn 0x00de
#define XK_ooblique 0x00f8

#endif /* XK_LATIN1 */

