// DataCenter: replaces one master table with the content a ParseCenter parsed: drop, create with
// the document's schema (column names quoted, types limited to the four the store knows) and the
// bulk insert, all in one transaction, so the table is either replaced and filled or left as it
// was. Only the writer type sqliteDAO* is provided.
#pragma once

#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/sqliteDAO.h"

#include <string>

template <typename Writer>
class DataCenter;

template <>
class DataCenter<sqliteDAO*> {
public:
    // Returns 0 when the table was replaced and filled, otherwise the first failing step's code;
    // then the table and the writer's schema are as they were.
    static int dataRegister(sqliteDAO* writer, const std::string& name,
                            const ParseCenter::ParseResult& result);
    // A column name as an SQL identifier: enclosed in double quotes, inner ones doubled.
    static std::string quoteIdentifier(const std::string& name);
    // The declared type when it is one of the four the store knows, else an empty type.
    static std::string allowedType(const std::string& type);
};
