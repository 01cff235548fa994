# Hardening flags for release builds.
