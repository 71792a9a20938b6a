/*
 * Hands the global form pointers to the application, so that windows can reach one another.
 */
#include "windows/startup.h"

#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
}
