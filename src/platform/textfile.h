// Text files read line by line or field by field, and written line by line, in Windows-1252.
//
// Reading takes the whole file at open: a line ends at CR LF, CR or LF, and a Ctrl+Z byte ends
// the file. Writing ends every line with CR LF. A file opened for Output never leaves a half
// file behind: its new content goes to a file beside the old one and replaces it only when the
// file is closed, so until then (and after any failure) the old file stays as it was. Append
// writes each piece to the file at once.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class AtomicFile;

class TextFile
{
public:
    enum OpenMode {
        Input,  // a missing file raises 53 (76 when its folder is missing)
        Output, // creates the file, or replaces its content when closed
        Append, // creates the file when it is missing
        // As Output, for a scratch file the program rewrites constantly (the chart display
        // list): still replaced in one step, but not forced to the disk, which would cost more
        // than drawing the chart.
        ScratchOutput,
    };

    // Opens `path`, resolved without case (a new file keeps the spelling given). Raises the
    // mapped error: 53/76 for a missing file or folder, 75 for a folder or a read-only file
    // opened for writing, ...
    static TextFile open(const QString& path, OpenMode mode);

    TextFile(); // a closed file
    // A file that is still open is closed as by close(), except that the new content of an
    // Output file is discarded (the old file kept) when a write has failed or the file is
    // destroyed while an exception is propagating. Errors of that close are swallowed. Moving
    // another file into an open one closes it the same way.
    ~TextFile();
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool isOpen() const { return mode_ >= 0; }

    // Input. Each raises 54 on a file opened for writing.
    // The next line without its line end; past the end raises 62.
    QString lineInput();
    // True when nothing is left to read.
    bool eof() const;
    // Everything not yet read (empty at the end).
    QString readAll();
    // The number (from 1) of the line the next read starts in.
    int lineNumber() const;
    // True at the start of the file and just after a line end: the last field read ended its
    // line.
    bool atLineStart() const;
    // The next comma-delimited field: it ends at a comma or a line end; outer blanks and tabs
    // are dropped; a field in double quotes may hold commas and line ends and loses its
    // quotes, and text after the closing quote up to the next separator is dropped. Past the
    // end raises 62.
    QString inputField();

    // Output and Append. Each raises 54 on a file opened for Input, and the mapped error of a
    // failed write (61 for a full disk); after a failed write every further call fails alike.
    void print(const QString& text);
    void printLine(const QString& text = QString());
    // Text already in the code page, line ends included, written as it stands.
    void printBytes(const char* data, qsizetype size);

    // Closes the file; an Output file then replaces the old one. Raises the mapped error when
    // the content cannot be written, leaving the old file. Closing a closed file does nothing.
    void close();
    // Closes without keeping anything written by Output: the old file stays as it was.
    void discard();

private:
    void closeQuietly() noexcept;
    void requireMode(int mode) const;
    void writeBytes(const char* data, qsizetype size);
    void flushBuffer();
    void fail(int number);

    int mode_ = -1;
    QString path_;
    // Input
    QByteArray data_;
    qsizetype pos_ = 0;
    // Line ends counted up to countedPos_, so that lineNumber() reads each byte once.
    mutable qsizetype countedPos_ = 0;
    mutable int countedLines_ = 0;
    // Output and Append
    std::unique_ptr<AtomicFile> atomic_;
    int fd_ = -1;
    QByteArray buffer_;
    int failedWith_ = 0;
    int uncaughtAtOpen_ = 0;
};

} // namespace platform
