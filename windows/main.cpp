#include "platform/application.h"
#include "windows/startup.h"

// The program takes no arguments.
int main(int, char **argv) {
    TApplication application(argv[0]);
    CreateForms();
    return application.Run();
}
