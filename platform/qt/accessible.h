#pragma once

// Tells screen readers what the layer's own kinds of control are: pictures and windows.
void InstallAccessibleRoles();
