// Parcel attributes and district from the land-register code tables.
#include <cstring>
#include <string>

#include "arearslt/checks.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"

namespace arearslt {

namespace {

void put(uint8_t* field, size_t capacity, const uint8_t* text) {
  qor::pstr_set(field, qor::pstr_view(text), capacity);
}

// 住所１ + 住所２ + 住所３ of an address key, each right-trimmed, cut to 60;
// the postal code too when asked.
void address_of(const std::string& key, uint8_t* address, uint8_t* postcode) {
  ADR_REC a{};
  int32_t st = -1;
  ADR_GET(qor::PStr(key).raw(), &a, &st);
  if (st != 0) return;
  if (postcode) put(postcode, 12, a.postcode);
  std::string joined;
  for (uint8_t* line : {a.line1, a.line2, a.line3}) {
    RTRIM(line);
    joined += qor::pstr_view(line);
  }
  qor::pstr_set(address, joined, 60);
}

// An owner code as the address key starts with it: 10 characters,
// blank-padded.
std::string code10(const uint8_t* code) {
  std::string s(qor::pstr_view(code));
  s.resize(qor::safe_cut(s, 10));
  s.resize(10, ' ');
  return s;
}

}  // namespace

void ZOK_GET2(const uint8_t* name, ATTR_REC* attr, int32_t* district, uint8_t* district_name,
              SecondAddress second) {
  *district = 0;
  district_name[0] = 0;
  std::memset(attr, 0, sizeof *attr);

  FUD_STT();
  CKU_STT();
  TKD_STT();
  MAN_STT();
  ADR_STT();
  CMK_STT();

  int32_t number = 0;
  GET_NO_FM_ENAME(name, &number);
  FUD_REC f{};
  int32_t st = -1;
  FUD_GET(number, &f, &st);
  if (st == 0) {
    MAN_REC m{};
    MAN_GET(f.owner, &m, &st);
    if (st == 0) {
      put(attr->owner_code, 10, m.code);
      put(attr->owner_name, 30, m.name);
      put(attr->owner_reading, 30, m.reading);
    }
    const std::string owner = code10(f.owner);
    address_of(owner + "0", attr->address, attr->postcode);

    CKU_REC c{};
    CKU_GET(f.district, &c, &st);
    if (st == 0) {
      if (f.district != 0 && f.district % 1000 == 0) {
        put(attr->main_district, 20, c.name);
        *district = f.district;
        put(district_name, 20, c.name);
      } else if (f.district != 0) {
        *district = f.district;
        put(district_name, 20, c.name);
        const int32_t main = (f.district / 1000) * 1000;
        if (main != 0) {
          CKU_GET(main, &c, &st);
          if (st == 0) put(attr->main_district, 20, c.name);
        }
      }
    }

    TKD_REC t{};
    TKD_GET(f.kind, &t, &st);
    if (st == 0) {
      attr->land_type = t.code;
      put(attr->land_type_name, 20, t.name);
    }
    CMK_REC k{};
    CMK_GET(f.present, &k, &st);
    if (st == 0) {
      attr->present = k.code;
      put(attr->present_name, 20, k.name);
    }
    CMK_GET(f.registered, &k, &st);
    if (st == 0) {
      attr->registered = k.code;
      put(attr->registered_name, 20, k.name);
    }

    MAN_GET(f.taxpayer, &m, &st);
    if (st == 0) {
      put(attr->taxpayer_code, 10, m.code);
      put(attr->taxpayer_name, 30, m.name);
    }
    if (second == SecondAddress::OwnerAddressNo)
      address_of(owner + std::string(qor::pstr_view(f.address)), attr->address2, nullptr);
    else
      address_of(code10(f.taxpayer) + "0", attr->address2, nullptr);

    attr->registered_area = f.area;
  }
  attr->empty[0] = 0;

  CMK_END();
  ADR_END();
  MAN_END();
  TKD_END();
  CKU_END();
  FUD_END();
}

void GET_CKUDAT(const uint8_t* name, int32_t* district, uint8_t* district_name) {
  *district = 0;
  district_name[0] = 0;
  FUD_STT();
  CKU_STT();
  int32_t number = 0;
  GET_NO_FM_ENAME(name, &number);
  FUD_REC f{};
  int32_t st = -1;
  FUD_GET(number, &f, &st);
  if (st == 0) {
    CKU_REC c{};
    CKU_GET(f.district, &c, &st);
    if (st == 0) {
      *district = c.code;
      put(district_name, 30, c.name);
    }
  }
  CKU_END();
  FUD_END();
}

}  // namespace arearslt
