// The asset checker lives with its tool in app/vorpel-master/, and folders of app/ build
// executables only; its tests compile the checker's source into their own binary here.
#include "app/vorpel-master/AssetCheck.cpp"
