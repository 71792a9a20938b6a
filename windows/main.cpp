#include "platform/application.h"
#include "windows/startup.h"

int main(int argc, char **argv) {
    TApplication application(argc, argv);
    CreateForms();
    return application.Run();
}
