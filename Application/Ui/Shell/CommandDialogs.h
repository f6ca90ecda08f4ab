#pragma once
// The dialogs that the application's menu commands run through the
// UserInterface, registered by name with the Qt implementation.

class ApplicationState;
class QtUserInterface;

void RegisterCommandDialogs(QtUserInterface& userInterface, ApplicationState& state);
