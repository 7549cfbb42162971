#include "app/InitAndroid.h"

#include "data/Util.h"

void InitAndroid::Start() {
    InitTimeChina(Util::GetTimeStamp());
    InitOver = true;
}

void InitAndroid::InitTimeChina(const std::string& str) { Util::InitTimeChina(str); }
