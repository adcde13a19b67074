// The registration-mark dialog: its init procedure, which reads the mark
// settings and the unit, takes the reference rectangle and shows where the
// marks will go, and the procedures of its pictures, radios, check boxes
// and buttons. The Create button is mark_creation's.
#pragma once

#include "platform/sdk/adm_types.h"
#include "platform/sdk/host_types.h"

HostErr CreateMarksDialogInit(ADMDialogRef dialog);

// Whether the init procedure holds an acquisition of the suites that the
// command must give back once the dialog has closed; clears the flag.
bool takeDialogSuiteAcquisition();

void ShapePattern1DrawProc(ADMItemRef item, ADMDrawerRef drawer);
void ShapePattern2DrawProc(ADMItemRef item, ADMDrawerRef drawer);
void IntermediatePictureDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void ShapePattern1Notify(ADMItemRef item, ADMNotifierRef notifier);
void ShapePattern2Notify(ADMItemRef item, ADMNotifierRef notifier);
void FeedVerticalNotify(ADMItemRef item, ADMNotifierRef notifier);
void FeedHorizontalNotify(ADMItemRef item, ADMNotifierRef notifier);
void IntermediateMarksNotify(ADMItemRef item, ADMNotifierRef notifier);
void IncrementsNotify(ADMItemRef item, ADMNotifierRef notifier);
void CreateMarksCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void CreateMarksDummyButtonUp(ADMItemRef item, ADMNotifierRef notifier);
