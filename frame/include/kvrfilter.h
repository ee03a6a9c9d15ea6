/*
 * kvrfilter.h - the host-facing interface of every KVR graphics filter.
 *
 * Each filter is a shared library (KVRIMET.so, KVRODXF.so, ...) that exports
 * a few C entries. A host fills a FilterOptions record, names an input and an
 * output, calls the conversion entry and receives a 16-bit status, 0 for
 * success. Conversions run synchronously in the caller's thread; one library
 * instance runs one conversion at a time.
 *
 * The record keeps the field names and order of the original 16-bit layout;
 * far pointers are native pointers here, so byte offsets are not preserved.
 */
#ifndef KVRFILTER_H
#define KVRFILTER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status codes ------------------------------------------------------ */

typedef uint16_t FilterStatus;

#define STATUS_OK             0
#define STATUS_NO_INPUT       3   /* input name missing or descriptor of unknown form */
#define STATUS_NO_OUTPUT      4   /* output name missing or descriptor of unknown form */
#define SIGNAL_END_OF_OBJECTS 6   /* internal: DXF node cursor exhausted; never returned */
#define STATUS_SEEK_INPUT     7   /* telling or seeking the input failed */
#define STATUS_READ           8   /* a read failed or returned too few bytes */
#define STATUS_TEMP_WRITE     9   /* writing a temporary bitmap file failed */
#define STATUS_OPEN_INPUT     10  /* the input or a temporary file cannot be opened */
#define STATUS_SEEK_OUTPUT    11  /* a seek on the output failed */
#define STATUS_NOT_METAFILE   12  /* the input does not start with a metafile header */
#define STATUS_WRITE          13  /* a write failed */
#define STATUS_CREATE_OUTPUT  14  /* the output cannot be created */
#define STATUS_SEEK_AUX       15  /* a seek failed while patching, or on a second file */
#define STATUS_TRUNCATED      16  /* the data ends inside a structure */
#define STATUS_OPEN_PREVIEW   18  /* preview or temporary bitmap file cannot be opened */
#define STATUS_BAD_COLORMAP   19  /* a WPG colour map shorter than its count */
#define STATUS_SEEK_TEMP      21  /* a seek in a temporary bitmap file failed */
#define STATUS_BAD_RECORD     36  /* an oversized WPG record; a PostScript error */
#define STATUS_NO_MEMORY      64  /* allocation failed; also an empty drawing */
#define STATUS_NO_FONT        104 /* DXF text without a selected font */
#define STATUS_BAD_BITMAP     300 /* a bitmap of zero size or inconsistent offsets */
#define STATUS_NO_PREVIEW     321 /* a DOS EPS file without the preview asked for */
#define STATUS_BAD_FORMAT     350 /* not this format; bad record, order or parameter */
#define STATUS_PS_ERROR_1004  353 /* PostScript internal error 1004 */
#define STATUS_PS_ERROR       354 /* PostScript undefined-name, stack or type error */
#define STATUS_LIMIT          420 /* a shape buffer is full; an object kind not taken */
#define STATUS_NO_IMAGE       431 /* an image order without image data */
#define STATUS_POINT_OVERRUN  850 /* an arc walk ran out of its allotted points */
#define STATUS_ARC_OVERRUN    STATUS_POINT_OVERRUN
#define SIGNAL_EXIT           980 /* internal signal between steps; never returned */

/* ---- Option flags ------------------------------------------------------ */

#define OPT_PLACEABLE_HEADER    0x00000001u /* write the 22-byte placeable header */
#define OPT_NO_PLACEABLE_HEADER 0x00000002u /* leave the placeable header out */
#define OPT_PREVIEW             0x00000008u /* EPS: extract / add a preview */
#define OPT_TRUETYPE_TEXT       0x00000008u /* some metafile writers: TrueType text */
#define OPT_KEEP_COMMENTS       0x00100000u /* keep comments */
#define OPT_NO_MAC_HEADER       0x80000000u /* PICT without the 512-byte header */

/* ---- Callbacks --------------------------------------------------------- */

/* Progress: value lies in [progressStart, progressEnd]; nonzero aborts. */
typedef int16_t (*ProgressProc)(uint16_t value);

/* Comments: data is the address of a pointer to the comment's bytes, length
 * the address of their count, kind the address of a word the callee may fill.
 * The PICT export reads the result: 0 writes its default comment, 2 writes a
 * long comment of the kind, data and length the callee left, any other value
 * writes nothing. A callee that returns 2 with a pointer of its own must
 * take that block from malloc(): the filter releases it with free() once the
 * comment is written. The comment's own bytes stay the filter's; they may be
 * handed back unchanged. */
typedef int16_t (*CommentProc)(uint8_t** data, uint16_t* length, uint16_t* kind);

/* Fonts: told about a font just before it is used; zero is always 0. */
typedef int16_t (*FontProc)(uint16_t code, uint16_t zero, void* data);

#define FONTPROC_FACE_NAME 0 /* data: zero-terminated face name */
#define FONTPROC_LOGFONT   2 /* data: the 50-byte font record about to be created */

/* What the PICT export passes instead: code 0 the Macintosh face name in a
 * 128-byte buffer the callee may rewrite, code 2 (FONTPROC_MAC_FONT_NUMBER,
 * not a font record) the Macintosh font number as a uint16_t it may change,
 * code 1 the QuickDraw style byte (uint8_t) it may change, code 4 a label's
 * face name just before its characters, which then go out unmapped. */
#define FONTPROC_MAC_STYLE       1
#define FONTPROC_MAC_FONT_NUMBER 2
#define FONTPROC_LABEL_FACE      4

/* ---- Options record ---------------------------------------------------- */

#define FILTER_AUX_PATH_SIZE 80

typedef struct FilterOptions {
    uint8_t reserved0[1];
    char resultFormat[4]; /* "TIF" or "WMF" when the EPS import extracts a preview */
    uint8_t reserved1[6];
    ProgressProc progressProc; /* NULL = no progress reporting */
    uint32_t flags;            /* OPT_* bits */
    uint8_t reserved2[8];
    char commentSignature[4]; /* PICT export: long-comment signature when nonzero */
    uint8_t reserved3[6];
    char auxPath[FILTER_AUX_PATH_SIZE]; /* directory for temporary bitmap files; EPS preview file */
    uint8_t reserved4[32];
    uint16_t unitsPerInch;  /* nonzero: units per inch of the placeable header */
    uint16_t progressEnd;   /* upper end of the progress range */
    uint16_t progressStart; /* lower end of the progress range */
    uint8_t reserved5[13];
    CommentProc commentProc; /* NULL = none */
    FontProc fontProc;       /* NULL = none */
    const char* switches;    /* zero-terminated switch text ("-P -V"); NULL = none */
} FilterOptions;

/* ---- Name descriptors -------------------------------------------------- */

/*
 * A name argument is either a plain zero-terminated path (first byte
 * nonzero) or a descriptor whose first byte is 0 and whose second byte gives
 * its form. Pass a descriptor by casting its address to const char *.
 */
#define NAME_FORM_MEMORY 'm'
#define NAME_FORM_HANDLE 'p'

/* Form 'p': a POSIX file descriptor open for reading and writing. Descriptor
 * values 0 and 0x8000 and above are refused. The stream's data begins at
 * startOffset; the descriptor is not closed by the filter. */
typedef struct HandleRecord {
    uint16_t handle;
    uint32_t startOffset;
} HandleRecord;

typedef struct NameDescriptor {
    uint8_t marker; /* 0 */
    uint8_t form;   /* NAME_FORM_MEMORY or NAME_FORM_HANDLE */
    union {
        struct {
            uint8_t reserved[2];
            /* Form 'm': the file's bytes in a block from malloc() holding at
             * least max(memSize, 32767) bytes, or NULL for an empty file. The
             * filter takes the block at open (memData becomes NULL) and hands
             * it back, possibly moved and grown, at close; the host releases
             * it with free(). */
            uint8_t* memData;
            uint32_t memSize;
            uint16_t freeOnClose; /* nonzero: the filter frees a handed-over block */
        } memory;
        HandleRecord file;
    } u;
} NameDescriptor;

/* ---- Exports ----------------------------------------------------------- */

/* Import filters. */
typedef FilterStatus (*KvrImportFilterProc)(const char* input, const char* output, FilterOptions* options);
/* Recognition: nonzero when the file is in the filter's format. The OS/2
 * metafile filter takes a 512-byte block by value first, the PIF filter a
 * 256-byte block; no filter reads the block. */
typedef struct KvrBlock512 {
    uint8_t bytes[512];
} KvrBlock512;
typedef struct KvrBlock256 {
    uint8_t bytes[256];
} KvrBlock256;
typedef int16_t (*KvrIsMyFileProc)(const char* name);
typedef int16_t (*KvrIsMyFile512Proc)(KvrBlock512 block, const char* name);
typedef int16_t (*KvrIsMyFile256Proc)(KvrBlock256 block, const char* name);

/* Export filters. */
typedef FilterStatus (*KvrExportFilterProc)(const char* input, const char* output, FilterOptions* options);

/* Every filter: exit procedure. */
typedef int16_t (*KvrWepProc)(int16_t exitType);

#ifdef __cplusplus
}
#endif

#endif /* KVRFILTER_H */
