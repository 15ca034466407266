// A libcurl that loads and sets up but makes no multi handle: every function the platform looks up is here, and
// only those called before the multi handle do anything.

extern "C" {

int curl_global_init(long) { return 0; }
const char* curl_easy_strerror(int) { return "no error"; }
void* curl_multi_init() { return nullptr; }

#define FAKE_CURL_UNUSED(name) \
    void* name() { return nullptr; }
FAKE_CURL_UNUSED(curl_easy_init)
FAKE_CURL_UNUSED(curl_easy_cleanup)
FAKE_CURL_UNUSED(curl_easy_reset)
FAKE_CURL_UNUSED(curl_easy_setopt)
FAKE_CURL_UNUSED(curl_easy_getinfo)
FAKE_CURL_UNUSED(curl_slist_append)
FAKE_CURL_UNUSED(curl_slist_free_all)
FAKE_CURL_UNUSED(curl_mime_init)
FAKE_CURL_UNUSED(curl_mime_addpart)
FAKE_CURL_UNUSED(curl_mime_name)
FAKE_CURL_UNUSED(curl_mime_data)
FAKE_CURL_UNUSED(curl_mime_filename)
FAKE_CURL_UNUSED(curl_mime_type)
FAKE_CURL_UNUSED(curl_mime_free)
FAKE_CURL_UNUSED(curl_multi_cleanup)
FAKE_CURL_UNUSED(curl_multi_add_handle)
FAKE_CURL_UNUSED(curl_multi_remove_handle)
FAKE_CURL_UNUSED(curl_multi_setopt)
FAKE_CURL_UNUSED(curl_multi_perform)
FAKE_CURL_UNUSED(curl_multi_info_read)
FAKE_CURL_UNUSED(curl_multi_poll)
FAKE_CURL_UNUSED(curl_multi_wakeup)
#undef FAKE_CURL_UNUSED

}
