#pragma once

#include <QString>

// The help window. A rules call opens the topic of a context number in a named window; a
// contents call opens the contents topic. Tests install a recording viewer.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Opens topic `context` of `helpFile` in its window `window` (e.g. "popup").
    virtual void ShowContext(const QString& helpFile, const QString& window, int context) = 0;
    // Opens the contents topic of `helpFile`.
    virtual void ShowContents(const QString& helpFile) = 0;
    // Closes every help window.
    virtual void CloseAll() = 0;

    // The viewer in use; never null (a viewer that does nothing until the real one is set).
    static HelpViewer& Current();
    // Installs a viewer (not owned); nullptr goes back to the default.
    static void Install(HelpViewer* viewer);

    // The shipped help is a folder of HTML topics: one file per context number and a contents
    // page. The topic writer and the help window both take the file names from here.
    static QString TopicFileName(int context); // 28 -> "game28.html"
    static QString ContentsFileName();         // "contents.html"

    // A window that opens help may name, as a QRect in its own coordinates under this property,
    // the part of it the help window is not to cover when there is no room beside it.
    static constexpr const char* kKeepInView = "helpKeepsInView";
};
