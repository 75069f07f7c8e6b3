#include "shell/cocoa/cocoa_ui_delegate.h"

#include "shell/cocoa/cocoa_engine_view.h"

#import <UniformTypeIdentifiers/UniformTypeIdentifiers.h>

#include "shell/cocoa/cocoa_navigation_delegate.h"
#include "shell/cocoa/cocoa_strings.h"

namespace {

lexora::platform::MediaCaptureType captureType(WKMediaCaptureType type) {
    switch (type) {
    case WKMediaCaptureTypeCamera:
        return lexora::platform::MediaCaptureType::Camera;
    case WKMediaCaptureTypeMicrophone:
        return lexora::platform::MediaCaptureType::Microphone;
    case WKMediaCaptureTypeCameraAndMicrophone:
        return lexora::platform::MediaCaptureType::CameraAndMicrophone;
    }
    return lexora::platform::MediaCaptureType::CameraAndMicrophone;
}

WKPermissionDecision permission(lexora::platform::PermissionDecision decision) {
    switch (decision) {
    case lexora::platform::PermissionDecision::Grant:
        return WKPermissionDecisionGrant;
    case lexora::platform::PermissionDecision::Deny:
        return WKPermissionDecisionDeny;
    }
    return WKPermissionDecisionDeny;
}

// scheme://host[:port], as the page's origin reads.
std::string originText(WKSecurityOrigin* origin) {
    std::string text = lexora::cocoa::toStdString(origin.protocol) + "://" + lexora::cocoa::toStdString(origin.host);
    if (origin.port != 0)
        text += ":" + std::to_string(origin.port);
    return text;
}

// A panel the core asked to be shown: the message, OK (and Cancel), and for
// a prompt a text field.
lexora::platform::ScriptDialogAnswer runAlert(NSString* message, lexora::platform::ScriptDialogKind kind,
                                              NSString* defaultText) {
    NSAlert* alert = [NSAlert new];
    alert.messageText = message;
    [alert addButtonWithTitle:@"OK"];
    if (kind != lexora::platform::ScriptDialogKind::Alert)
        [alert addButtonWithTitle:@"Cancel"];
    NSTextField* field = nil;
    if (kind == lexora::platform::ScriptDialogKind::Prompt) {
        field = [[NSTextField alloc] initWithFrame:NSMakeRect(0, 0, 300, 24)];
        field.stringValue = defaultText ? defaultText : @"";
        alert.accessoryView = field;
    }
    const bool confirmed = [alert runModal] == NSAlertFirstButtonReturn;
    lexora::platform::ScriptDialogAnswer answer{true, confirmed, std::nullopt};
    if (field && confirmed)
        answer.promptText = lexora::cocoa::toStdString(field.stringValue);
    return answer;
}

}  // namespace

@implementation LXUIDelegate {
    lexora::platform::NavigationClient* _navigation;
    lexora::platform::UiClient* _ui;
    // The open panel while it runs, and its answer to the page (once).
    NSOpenPanel* _openPanel;
    void (^_answerOpenPanel)(NSArray<NSURL*>* _Nullable);
}

- (instancetype)initWithNavigation:(lexora::platform::NavigationClient*)navigation
                                ui:(lexora::platform::UiClient*)ui {
    self = [super init];
    if (self) {
        _navigation = navigation;
        _ui = ui;
    }
    return self;
}

- (void)detach {
    _navigation = nullptr;
    _ui = nullptr;
}

// No second web view is ever made here: window.open returns null, and a
// link aimed at a new window goes nowhere, unless the core loads it here or
// launches it itself.
- (WKWebView*)webView:(WKWebView*)webView
    createWebViewWithConfiguration:(WKWebViewConfiguration*)configuration
               forNavigationAction:(WKNavigationAction*)navigationAction
                    windowFeatures:(WKWindowFeatures*)windowFeatures {
    if (!_navigation)
        return nil;
    lexora::platform::NavigationAction action = lexora::cocoa::navigationActionOf(navigationAction);
    // The user chose Open Link on a link aimed at a new window (the core may
    // load it in this web view), or Open Link in Browser.
    if ([webView isKindOfClass:LXEngineView.class])
        action.origin = [(LXEngineView*)webView takeOpenLinkChoice];
    _navigation->decideNewWindow(action);
    return nil;
}

// The page called window.close().
- (void)webViewDidClose:(WKWebView*)webView {
    if (_ui && _ui->closesWindowForPage())
        [webView.window performClose:nil];
}

- (void)webView:(WKWebView*)webView
    requestMediaCapturePermissionForOrigin:(WKSecurityOrigin*)origin
                          initiatedByFrame:(WKFrameInfo*)frame
                                      type:(WKMediaCaptureType)type
                           decisionHandler:(void (^)(WKPermissionDecision))decisionHandler {
    if (!_ui) {
        decisionHandler(WKPermissionDecisionDeny);
        return;
    }
    lexora::platform::MediaCaptureRequest request;
    request.origin = originText(origin);
    request.frameUrl = lexora::cocoa::absoluteString(frame.request.URL);
    request.topLevelUrl = lexora::cocoa::absoluteString(webView.URL);
    request.mainFrame = frame.mainFrame;
    request.type = captureType(type);
    decisionHandler(permission(_ui->requestMediaCapturePermission(request)));
}

- (void)webView:(WKWebView*)webView
    runOpenPanelWithParameters:(WKOpenPanelParameters*)parameters
              initiatedByFrame:(WKFrameInfo*)frame
             completionHandler:(void (^)(NSArray<NSURL*>*))completionHandler {
    if (!_ui) {
        completionHandler(nil);
        return;
    }
    lexora::platform::OpenPanelParameters asked;
    asked.allowsMultipleSelection = parameters.allowsMultipleSelection;
    asked.allowsDirectories = parameters.allowsDirectories;
    const lexora::platform::OpenPanelOptions options = _ui->openPanelOptions(asked);

    NSOpenPanel* panel = [NSOpenPanel openPanel];
    panel.canChooseFiles = options.canChooseFiles;
    panel.allowsMultipleSelection = options.allowsMultipleSelection;
    panel.canChooseDirectories = options.canChooseDirectories;
    if (!options.allowedTypes.empty()) {
        NSMutableArray<UTType*>* types = [NSMutableArray array];
        for (const std::string& mimeType : options.allowedTypes) {
            if (UTType* type = [UTType typeWithMIMEType:lexora::cocoa::toNSString(mimeType)])
                [types addObject:type];
        }
        panel.allowedContentTypes = types;
    }
    // The page is answered once: by the panel's end, or before it by
    // cancelOpenPanel when the application stops.
    __block BOOL answered = NO;
    _openPanel = panel;
    _answerOpenPanel = ^(NSArray<NSURL*>* _Nullable urls) {
      if (answered)
          return;
      answered = YES;
      completionHandler(urls);
    };
    void (^answer)(NSArray<NSURL*>* _Nullable) = _answerOpenPanel;
    __weak LXUIDelegate* weakSelf = self;
    if (options.modalForApplication || !webView.window) {
        answer([panel runModal] == NSModalResponseOK ? panel.URLs : nil);
        [weakSelf openPanelEnded:panel];
        return;
    }
    [panel beginSheetModalForWindow:webView.window
                  completionHandler:^(NSModalResponse result) {
                    answer(result == NSModalResponseOK ? panel.URLs : nil);
                    [weakSelf openPanelEnded:panel];
                  }];
}

- (void)openPanelEnded:(NSOpenPanel*)panel {
    if (_openPanel != panel)
        return;
    _openPanel = nil;
    _answerOpenPanel = nil;
}

- (void)cancelOpenPanel {
    NSOpenPanel* panel = _openPanel;
    void (^answer)(NSArray<NSURL*>* _Nullable) = _answerOpenPanel;
    if (!panel)
        return;
    [self openPanelEnded:panel];
    answer(nil);
    // The panel goes too: a sheet ends with Cancel (its completion handler
    // finds the page answered), a panel run for the application leaves its
    // modal session.
    if (NSWindow* parent = panel.sheetParent)
        [parent endSheet:panel returnCode:NSModalResponseCancel];
    else if (NSApp.modalWindow == panel)
        [NSApp abortModal];
}

- (void)webView:(WKWebView*)webView
    runJavaScriptAlertPanelWithMessage:(NSString*)message
                      initiatedByFrame:(WKFrameInfo*)frame
                     completionHandler:(void (^)(void))completionHandler {
    const auto kind = lexora::platform::ScriptDialogKind::Alert;
    if (_ui && _ui->runScriptDialog(kind).shown)
        runAlert(message, kind, nil);
    completionHandler();
}

- (void)webView:(WKWebView*)webView
    runJavaScriptConfirmPanelWithMessage:(NSString*)message
                        initiatedByFrame:(WKFrameInfo*)frame
                       completionHandler:(void (^)(BOOL))completionHandler {
    const auto kind = lexora::platform::ScriptDialogKind::Confirm;
    lexora::platform::ScriptDialogAnswer answer = _ui ? _ui->runScriptDialog(kind)
                                                      : lexora::platform::ScriptDialogAnswer{};
    if (answer.shown)
        answer = runAlert(message, kind, nil);
    completionHandler(answer.confirmed);
}

- (void)webView:(WKWebView*)webView
    runJavaScriptTextInputPanelWithPrompt:(NSString*)prompt
                              defaultText:(NSString*)defaultText
                         initiatedByFrame:(WKFrameInfo*)frame
                        completionHandler:(void (^)(NSString*))completionHandler {
    const auto kind = lexora::platform::ScriptDialogKind::Prompt;
    lexora::platform::ScriptDialogAnswer answer = _ui ? _ui->runScriptDialog(kind)
                                                      : lexora::platform::ScriptDialogAnswer{};
    if (answer.shown)
        answer = runAlert(prompt, kind, defaultText);
    completionHandler(answer.promptText ? lexora::cocoa::toNSString(*answer.promptText) : nil);
}

@end
