# Checks the LMS site's base URL at configure time.
# A release build takes only an https URL made of scheme, host and the root
# path "/". Development and test builds also take http or https on a loopback
# host (127.0.0.1, [::1], localhost), with an optional port, which browsers
# treat as a secure context.
function(lexora_check_site_url url release)
  set(host_label "[a-z0-9]([a-z0-9-]*[a-z0-9])?")
  set(public "^https://${host_label}(\\.${host_label})+/$")
  set(loopback "^https?://(127\\.0\\.0\\.1|\\[::1\\]|localhost)(:[0-9]+)?/$")
  if(url MATCHES "${public}")
    return()
  endif()
  if(NOT release AND url MATCHES "${loopback}")
    return()
  endif()
  if(release)
    message(FATAL_ERROR
      "LMS_SITE_URL '${url}' is not allowed: a release build needs an https URL with a "
      "lower-case host and the root path only, such as https://learn.example.com/ "
      "(no port, user, query or fragment). For development on this machine configure "
      "with -DLEXORA_RELEASE=OFF and an http or https URL on 127.0.0.1, [::1] or localhost.")
  else()
    message(FATAL_ERROR
      "LMS_SITE_URL '${url}' is not allowed: use an https URL with the root path only, "
      "or an http or https URL on 127.0.0.1, [::1] or localhost with the root path only.")
  endif()
endfunction()
