/*
 * Registers the record's three fields and its Blocks test with reflection, so they can be reached
 * by name.
 */
#include "framework/messages/MessageRecord.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::MessageRecord;
    engine::Registration::Struct<MessageRecord>("skarvel.MessageRecord")
        .Field("Until", &MessageRecord::Until)
        .Field("Category", &MessageRecord::Category)
        .Field("Code", &MessageRecord::Code)
        .Method("Blocks", &MessageRecord::Blocks);
}
