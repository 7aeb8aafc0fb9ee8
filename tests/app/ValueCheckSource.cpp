// The value check lives with its tool in app/vorpel-master/, and folders of app/ build
// executables only; its tests (and the content checker's, which calls it) compile it here.
#include "app/vorpel-master/ValueCheck.cpp"
