#pragma once
// Qt's speech header names a macro of the QML headers, which a program without QML never uses;
// this stands in for them where they are not installed.
#ifndef QML_ELEMENT
#define QML_ELEMENT
#endif
