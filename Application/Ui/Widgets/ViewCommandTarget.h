#pragma once
// A pane that takes the commands the framework gives the active view: Edit
// Cut, Copy, Paste and Select All, Print and Print Preview. The main window
// offers such a command to the pane that has the focus first, then to the
// other panes, until one handles it.

class ViewCommandTarget
{
public:
    virtual ~ViewCommandTarget() = default;
    // True when the pane handled the command.
    virtual bool OnCmdMsg(int commandId) = 0;
};
