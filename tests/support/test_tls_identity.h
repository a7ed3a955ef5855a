#pragma once

#include <QByteArray>

// A certificate of its own authority for "localhost" only (valid 2000 to 2099) and its key, for
// the tests of TLS connections to a stand-in service. Trusted by no system.

inline const QByteArray testTlsCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBgzCCASmgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAlsb2NhbGhv
c3QwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CWxvY2FsaG9zdDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABNQclgSJiBGtg67k
NJqqFiHb7ZqlATnWDC9op+PJU8n4j/DIX2wopj4USApJgImUuvO8Kg38I7b44rpU
q6V9YfKjajBoMBQGA1UdEQQNMAuCCWxvY2FsaG9zdDAPBgNVHRMBAf8EBTADAQH/
MAsGA1UdDwQEAwIChDATBgNVHSUEDDAKBggrBgEFBQcDATAdBgNVHQ4EFgQU2Tp7
VFqPxmglu0y7JTLM4WbR7yMwCgYIKoZIzj0EAwIDSAAwRQIhAPX7Q7VtwvZq1Uog
50oEZ6Hxdi3mFZf3CRULxG9NhmjxAiAWvF3nEM+f0TQ5qX5XpJNWg+0pL/jJQbO1
DjviEcT40Q==
-----END CERTIFICATE-----
)";

inline const QByteArray testTlsPrivateKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgi/M80sUKF4yAuH2g
y6UXHJNtmjS5kzEH77t2qmupZjmhRANCAATUHJYEiYgRrYOu5DSaqhYh2+2apQE5
1gwvaKfjyVPJ+I/wyF9sKKY+FEgKSYCJlLrzvCoN/CO2+OK6VKulfWHy
-----END PRIVATE KEY-----
)";
