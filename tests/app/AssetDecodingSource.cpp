// The content tool's file decoding, compiled into the app tests with the asset checker.
#include "app/vorpel-master/AssetDecoding.cpp"
