#include "app/converter_app.h"

// The one application object, made before main runs, as the program's framework expects.
CConverterApp theApp;

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
