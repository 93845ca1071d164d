#pragma once
// A record editor's check of OK against the fault a case expects ("" message: none): the
// message, the record made current and the field focused, in an exclamation box "Fundara".
#include <gtest/gtest.h>

#include <string>

#include "workbook/common/FormFault.h"

namespace fundara::test {

inline void ExpectRecordFault(const FormCheck& fault, const std::string& message, int record,
                              const std::string& field) {
    if (message.empty()) {
        EXPECT_FALSE(fault) << fault->message;
        return;
    }
    ASSERT_TRUE(fault) << message;
    EXPECT_EQ(fault->message, message);
    EXPECT_EQ(fault->record, record) << message;
    EXPECT_EQ(fault->field, field) << message;
    EXPECT_EQ(fault->icon, MsgIcon::Exclamation) << message;
    EXPECT_EQ(fault->title, "Fundara") << message;
}

}  // namespace fundara::test
