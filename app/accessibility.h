// Screen readers: the interfaces of the program's painted controls, the names of the controls
// that show no text, and the keyboard's reading order through each window.
#pragma once

// Installs the accessibility interfaces; call once after the application, before any window.
void setUpAccessibility();
// Names the controls without a caption and sets the tab order of the three windows.
void prepareWindowsForScreenReaders();
