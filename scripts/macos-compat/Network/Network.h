// Used only by scripts/macos-typecheck. The path monitor of Apple's Network
// framework (whether the network is usable), declared from Apple's
// documentation. On a Mac the SDK's own header is used.
#pragma once
#import <Foundation/Foundation.h>
#include <dispatch/dispatch.h>

NS_ASSUME_NONNULL_BEGIN

@protocol OS_nw_path_monitor <NSObject>
@end
@protocol OS_nw_path <NSObject>
@end
typedef NSObject<OS_nw_path_monitor>* nw_path_monitor_t;
typedef NSObject<OS_nw_path>* nw_path_t;

typedef enum {
    nw_path_status_invalid = 0,
    nw_path_status_satisfied = 1,
    nw_path_status_unsatisfied = 2,
    nw_path_status_satisfiable = 3,
} nw_path_status_t;

typedef void (^nw_path_monitor_update_handler_t)(nw_path_t path);

extern "C" {
nw_path_monitor_t nw_path_monitor_create(void) __attribute__((availability(macos, introduced = 10.14)));
void nw_path_monitor_set_queue(nw_path_monitor_t monitor, dispatch_queue_t queue)
    __attribute__((availability(macos, introduced = 10.14)));
void nw_path_monitor_set_update_handler(nw_path_monitor_t monitor, nw_path_monitor_update_handler_t handler)
    __attribute__((availability(macos, introduced = 10.14)));
void nw_path_monitor_start(nw_path_monitor_t monitor) __attribute__((availability(macos, introduced = 10.14)));
void nw_path_monitor_cancel(nw_path_monitor_t monitor) __attribute__((availability(macos, introduced = 10.14)));
nw_path_status_t nw_path_get_status(nw_path_t path) __attribute__((availability(macos, introduced = 10.14)));
}

NS_ASSUME_NONNULL_END
