#pragma once
// A self-signed certificate for 127.0.0.1 and localhost with its key, made fresh for one test, and the
// PEM file by which a transfer trusts it (Web::SetCertificateAuthorities).

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

class TestCertificate {
public:
    explicit TestCertificate(std::string pemFile) : _pemFile(std::move(pemFile)) {
        _key = EVP_EC_gen("P-256");
        _cert = X509_new();
        if (!_key || !_cert) throw std::runtime_error("no key or certificate");
        X509_set_version(_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(_cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(_cert), 24 * 3600);
        X509_set_pubkey(_cert, _key);
        X509_NAME* name = X509_get_subject_name(_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(_cert, name);
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        if (X509_sign(_cert, _key, EVP_sha256()) == 0) throw std::runtime_error("certificate not signed");
        FILE* file = std::fopen(_pemFile.c_str(), "w");
        if (!file) throw std::runtime_error("cannot write " + _pemFile);
        PEM_write_X509(file, _cert);
        std::fclose(file);
    }
    ~TestCertificate() {
        X509_free(_cert);
        EVP_PKEY_free(_key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* Certificate() const { return _cert; }
    EVP_PKEY* Key() const { return _key; }
    const std::string& PemFile() const { return _pemFile; }

private:
    void AddExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, _cert, _cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension) throw std::runtime_error(std::string("bad extension ") + value);
        X509_add_ext(_cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    std::string _pemFile;
    EVP_PKEY* _key = nullptr;
    X509* _cert = nullptr;
};
