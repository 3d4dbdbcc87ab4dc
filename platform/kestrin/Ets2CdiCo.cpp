// Links, flags, device parameters and the group-address tree of TEts2Cdi.
#include "kestrin/Ets2Cdi.h"

#include "kestrin/Ets2Cdi_p.h"

#include <optional>

using namespace kestrin_detail;

namespace {

// Result codes shared by GetDeviceParameter, SetDeviceParameter and ParameterAndShown.
// kParamNoDevice also covers a closed store, and kParamStoreError covers any TSqlError caught
// there.
constexpr int kParamOk = 0;
constexpr int kParamNotFound = 1;
constexpr int kParamStoreError = 2;
constexpr int kParamNoDevice = 3;

// A sub group that lost its last link is free again: its type came from the objects.
void FreeIfUnlinked(TStatementCache& db, std::int64_t subGroupId)
{
    // The object_type <> -1 test makes a second call for the same sub group a no-op, so callers
    // may pass duplicate ids. The NOT EXISTS looks at every remaining link, so the type is only
    // cleared once the last one is gone.
    TStatement(db, "UPDATE sub_group SET object_type = -1 WHERE id = ? AND object_type <> -1 "
                   "AND NOT EXISTS (SELECT 1 FROM sub_to_object t WHERE t.sub_group_id = sub_group.id)")
        .Bind(1, subGroupId)
        .Run();
}

// The project a device belongs to; 0 for an unknown device.
std::int32_t ProjectOfDevice(TStatementCache& db, std::int32_t deviceId)
{
    // Walks device, line and area to the project. An id that misses any of the three joins yields
    // no row and so 0, the value callers treat as an unknown device.
    TStatement row(db, "SELECT a.project_id FROM device d JOIN line l ON l.id = d.line_id "
                       "JOIN area a ON a.id = l.area_id WHERE d.id = ?");
    row.Bind(1, deviceId);
    return row.Step() ? static_cast<std::int32_t>(row.Int(0)) : 0;
}

} // namespace

// ---- Links ---------------------------------------------------------------------------------

int TEts2Cdi::CoLinkObjectToSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId, std::int16_t position,
                                     bool, bool, bool)
{
    // Returns the new link's row id on success, -2 when the sub group already carries a different
    // object type, and -1 for every other failure; the three trailing flags are unused. A sub
    // group with type -1 is free and takes the type of its first object: linking an object of type
    // 5 to a free group stores 5 there, and a later object of type 7 is then refused with -2.
    const char* call = "CoLinkObjectToSubGroup";
    if (!m_db)
        return Fail(call, "no project store is open"), -1;
    try {
        // The checks, the send-flag reset, the insert and the type update commit together; each
        // early return leaves before Commit.
        TTransaction transaction(Cache());
        TStatement object(Cache(), "SELECT o.visible, c.object_type FROM device_object o "
                                "JOIN comm_object c ON c.id = o.comm_object_id WHERE o.id = ?");
        object.Bind(1, deviceObjectId);
        if (!object.Step())
            return Fail(call, "no device object " + std::to_string(deviceObjectId)), -1;
        // Hidden objects (visible 0) are those the device's parameter values do not show, and they
        // may hold no links.
        if (object.Int(0) == 0)
            return Fail(call, "device object " + std::to_string(deviceObjectId) + " is hidden"), -1;
        const std::int64_t objectType = object.Int(1);

        TStatement sub(Cache(), "SELECT object_type FROM sub_group WHERE id = ?");
        sub.Bind(1, subGroupId);
        if (!sub.Step())
            return Fail(call, "no sub group " + std::to_string(subGroupId)), -1;
        const std::int64_t subType = sub.Int(0);
        if (subType != -1 && subType != objectType)
            return Fail(call, "sub group " + std::to_string(subGroupId) + " carries type " + std::to_string(subType)
                                  + ", the object type " + std::to_string(objectType)),
                   -2;

        // count(*) always yields one row, so the result of Step is not checked. Column 0 counts
        // all links of the object and column 1 only those to this sub group, which makes a
        // duplicate link fail.
        TStatement links(Cache(), "SELECT count(*), count(CASE WHEN sub_group_id = ?2 THEN 1 END) "
                               "FROM sub_to_object WHERE device_object_id = ?1");
        links.Bind(1, deviceObjectId).Bind(2, subGroupId);
        links.Step();
        if (links.Int(1) != 0)
            return Fail(call, "the object is linked to that sub group already"), -1;
        // At most one link of an object sends. The new link becomes the sender when position is 1
        // or when it is the object's first link, and then the flags of the object's other links
        // are cleared first. With position -1 and two existing links, it is added with send_flag
        // 0.
        const bool sends = position == 1 || links.Int(0) == 0;
        if (sends) {
            TStatement clear(Cache(), "UPDATE sub_to_object SET send_flag = 0 WHERE device_object_id = ?");
            clear.Bind(1, deviceObjectId).Run();
        }
        TStatement insert(Cache(), "INSERT INTO sub_to_object (sub_group_id, device_object_id, send_flag) "
                                "VALUES (?, ?, ?)");
        insert.Bind(1, subGroupId).Bind(2, deviceObjectId).Bind(3, sends ? 1 : 0).Run();
        // Read right after the INSERT; the type update that may follow is an UPDATE and does not
        // change the last inserted rowid.
        const auto linkId = static_cast<std::int32_t>(sqlite3_last_insert_rowid(m_db));
        // Only a free sub group takes the type; a typed one already matches after the check above.
        if (subType == -1) {
            TStatement type(Cache(), "UPDATE sub_group SET object_type = ? WHERE id = ?");
            type.Bind(1, objectType).Bind(2, subGroupId).Run();
        }
        transaction.Commit();
        return linkId;
    } catch (const TSqlError& e) {
        return Fail(call, e), -1;
    }
}

// Deletes the link between the object and the sub group, and frees the sub group when that was its
// last link; the trailing flag is unused. It returns through Fail when no row matched.
bool TEts2Cdi::CoUnlinkObjectFromSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId, bool)
{
    const char* call = "CoUnlinkObjectFromSubGroup";
    if (!m_db)
        return Fail(call, "no project store is open");
    try {
        TTransaction transaction(Cache());
        TStatement remove(Cache(), "DELETE FROM sub_to_object WHERE device_object_id = ? AND sub_group_id = ?");
        remove.Bind(1, deviceObjectId).Bind(2, subGroupId).Run();
        // sqlite3_changes counts the rows of the DELETE just run, so 0 means the pair was not
        // linked.
        if (sqlite3_changes(m_db) == 0)
            return Fail(call, "no such link");
        FreeIfUnlinked(Cache(), subGroupId);
        transaction.Commit();
        return true;
    } catch (const TSqlError& e) {
        return Fail(call, e);
    }
}

// Links or unlinks a communication object named by device id and object number. It resolves that
// pair to a device object id, then hands over to CoLinkObjectToSubGroup or
// CoUnlinkObjectFromSubGroup.
bool TEts2Cdi::LinkLineOfEts(bool link, std::int32_t deviceId, std::uint16_t objectNumber, std::int32_t subGroupId)
{
    const char* call = link ? "LinkObjToSubGroup" : "UnlinkObjFromSubGroup";
    if (!m_db)
        return Fail(call, "no project store is open");
    // The lookup has its own try, so a store error is reported under this call's name; the link
    // calls that follow catch their own.
    std::int32_t deviceObjectId = 0;
    try {
        TStatement object(Cache(), "SELECT o.id FROM device_object o JOIN comm_object c ON c.id = o.comm_object_id "
                                   "WHERE o.device_id = ? AND c.number = ?");
        object.Bind(1, deviceId).Bind(2, objectNumber);
        if (!object.Step())
            return Fail(call, "device " + std::to_string(deviceId) + " has no object " + std::to_string(objectNumber));
        deviceObjectId = static_cast<std::int32_t>(object.Int(0));
    } catch (const TSqlError& e) {
        return Fail(call, e);
    }
    // Position -1 makes the link send only if the object had no link before. Only a link id above
    // 0 counts as success, so both -1 and -2 give false.
    return link ? CoLinkObjectToSubGroup(deviceObjectId, subGroupId, -1, false, true, true) > 0
                : CoUnlinkObjectFromSubGroup(deviceObjectId, subGroupId, true);
}

// ---- Flags ---------------------------------------------------------------------------------

int TEts2Cdi::SetObjectFlag(const char* call, const char* column, std::int32_t deviceObjectId, bool on)
{
    // Shared by the five SqlSetDeviceObject...Flag methods. Returns 1 after the update, 2 when the
    // object is hidden, and 0 when the store is closed, the object is missing or a TSqlError is
    // raised. A column name cannot be a bound parameter, so it is joined into the SQL text; each
    // caller passes one fixed name.
    if (!m_db)
        return Fail(call, "no project store is open"), 0;
    try {
        TTransaction transaction(Cache());
        TStatement object(Cache(), "SELECT visible FROM device_object WHERE id = ?");
        object.Bind(1, deviceObjectId);
        if (!object.Step())
            return Fail(call, "no device object " + std::to_string(deviceObjectId)), 0;
        if (object.Int(0) == 0)
            return Fail(call, "device object " + std::to_string(deviceObjectId) + " is hidden"), 2;
        TStatement update(Cache(), std::string("UPDATE device_object SET ") + column + " = ? WHERE id = ?");
        update.Bind(1, on ? 1 : 0).Bind(2, deviceObjectId).Run();
        transaction.Commit();
        return 1;
    } catch (const TSqlError& e) {
        return Fail(call, e), 0;
    }
}

// Each of these wrappers gives SetObjectFlag its own name for Fail messages and the one column it
// updates.
int TEts2Cdi::SqlSetDeviceObjectCommFlag(std::int32_t deviceObjectId, bool on)
{
    return SetObjectFlag("SqlSetDeviceObjectCommFlag", "comm_flag", deviceObjectId, on);
}

int TEts2Cdi::SqlSetDeviceObjectReadFlag(std::int32_t deviceObjectId, bool on)
{
    return SetObjectFlag("SqlSetDeviceObjectReadFlag", "read_flag", deviceObjectId, on);
}

int TEts2Cdi::SqlSetDeviceObjectWriteFlag(std::int32_t deviceObjectId, bool on)
{
    return SetObjectFlag("SqlSetDeviceObjectWriteFlag", "write_flag", deviceObjectId, on);
}

int TEts2Cdi::SqlSetDeviceObjectTransFlag(std::int32_t deviceObjectId, bool on)
{
    return SetObjectFlag("SqlSetDeviceObjectTransFlag", "transmit_flag", deviceObjectId, on);
}

int TEts2Cdi::SqlSetDeviceObjectUpdateFlag(std::int32_t deviceObjectId, bool on)
{
    return SetObjectFlag("SqlSetDeviceObjectUpdateFlag", "update_flag", deviceObjectId, on);
}

// Sets or clears the send flag of one link by link id, with the same 1/2/0 results as
// SetObjectFlag. Turning it on first clears the flags of every link of the same device object, so
// this link stays the only sender. Turning it off clears just this link and can leave the object
// with no sender.
int TEts2Cdi::SqlSetSubGroupToObjectSendFlag(std::int32_t linkId, bool on)
{
    const char* call = "SqlSetSubGroupToObjectSendFlag";
    if (!m_db)
        return Fail(call, "no project store is open"), 0;
    try {
        TTransaction transaction(Cache());
        TStatement link(Cache(), "SELECT t.device_object_id, o.visible FROM sub_to_object t "
                              "JOIN device_object o ON o.id = t.device_object_id WHERE t.id = ?");
        link.Bind(1, linkId);
        if (!link.Step())
            return Fail(call, "no link " + std::to_string(linkId)), 0;
        if (link.Int(1) == 0)
            return Fail(call, "the object of link " + std::to_string(linkId) + " is hidden"), 2;
        if (on) {
            TStatement clear(Cache(), "UPDATE sub_to_object SET send_flag = 0 WHERE device_object_id = ?");
            clear.Bind(1, link.Int(0)).Run();
        }
        TStatement update(Cache(), "UPDATE sub_to_object SET send_flag = ? WHERE id = ?");
        update.Bind(1, on ? 1 : 0).Bind(2, linkId).Run();
        transaction.Commit();
        return 1;
    } catch (const TSqlError& e) {
        return Fail(call, e), 0;
    }
}

// ---- Device parameters ------------------------------------------------------------------------

// Inside the caller's transaction: stores the value and makes the device objects that the
// parameter controls visible exactly when the new value shows them. A hidden object loses
// its links.
void TEts2Cdi::WriteParameter(std::int32_t deviceId, std::int32_t parameterId, std::int32_t value, bool& shownChanged,
                              int showsObjects)
{
    // Upsert on the (device_id, parameter_id) pair: a first write inserts the row and a later one
    // only replaces value, so a device keeps one row per parameter.
    TStatement write(Cache(), "INSERT INTO device_param (device_id, parameter_id, value) VALUES (?, ?, ?) "
                           "ON CONFLICT (device_id, parameter_id) DO UPDATE SET value = excluded.value");
    write.Bind(1, deviceId).Bind(2, parameterId).Bind(3, value).Run();

    // Most parameters show nothing: no object to look at.
    shownChanged = false;
    // A negative showsObjects means the caller did not know. parameter_shows is then asked whether
    // any value of the parameter shows objects, which gives 1 or 0.
    if (showsObjects < 0) {
        TStatement shows(Cache(), "SELECT EXISTS (SELECT 1 FROM parameter_shows WHERE parameter_id = ?)");
        shows.Bind(1, parameterId);
        showsObjects = shows.Step() && shows.Int(0) != 0;
    }
    if (showsObjects == 0)
        return;
    // Only the objects the parameter controls are looked at (through the device's index).
    TStatement visible(Cache(),
                       "UPDATE device_object SET visible = 1 - visible WHERE device_id = ?1 AND comm_object_id IN "
                       "(SELECT comm_object_id FROM parameter_shows WHERE parameter_id = ?2) AND visible <> EXISTS "
                       "(SELECT 1 FROM parameter_shows s WHERE s.parameter_id = ?2 AND s.value = ?3 "
                       "AND s.comm_object_id = device_object.comm_object_id)");
    // The UPDATE flips visible only where it differs from whether the new value shows that object.
    // A visible object the value no longer shows compares 1 against EXISTS 0 and becomes 0; a
    // hidden one it now shows goes from 0 to 1; matching ones are untouched, so sqlite3_changes
    // counts only real changes.
    visible.Bind(1, deviceId).Bind(2, parameterId).Bind(3, value).Run();
    // CoSetDeviceParameterValueLong turns this into its return value 2.
    shownChanged = sqlite3_changes(m_db) > 0;
    if (shownChanged) {
        // A hidden object keeps no link: only this parameter's objects can have become hidden,
        // so only their links are looked at, not those of every hidden object of the device.
        std::vector<std::int64_t> subGroups;
        // RETURNING yields one sub_group_id per deleted link, so the same group can appear several
        // times, which FreeIfUnlinked tolerates.
        TStatement linked(Cache(), "DELETE FROM sub_to_object WHERE device_object_id IN "
                                   "(SELECT o.id FROM parameter_shows s JOIN device_object o "
                                   "ON o.device_id = ?1 AND o.comm_object_id = s.comm_object_id "
                                   "WHERE s.parameter_id = ?2 AND o.visible = 0) "
                                   "RETURNING sub_group_id");
        linked.Bind(1, deviceId).Bind(2, parameterId);
        // Every row is stepped out before any sub group is freed, so each FreeIfUnlinked sees the
        // finished DELETE.
        while (linked.Step())
            subGroups.push_back(linked.Int(0));
        for (const std::int64_t subGroup : subGroups)
            FreeIfUnlinked(Cache(), subGroup);
    }
}

// Reads a parameter of the device's product by number, taking the device's stored value or else
// the default. When objects is given, it fills it with the device's visible objects that value
// shows. Returns kParamNoDevice without a device row, and kParamNotFound without the parameter or
// when a shown communication object has no visible device object; value is already set when that
// last check fails.
int TEts2Cdi::ParameterAndShown(const char* call, std::int32_t deviceId, std::int16_t number, std::int32_t& value,
                                std::vector<tagDAL_OBJECT_INFO>* objects)
{
    // One row per communication object the present value shows (one row of NULLs when it
    // shows none), each with the device's visible object of it (NULL when there is none).
    TStatement rows(Cache(),
                    "WITH par AS (SELECT d.id AS dev, p.id AS pid, coalesce(dp.value, p.default_value) AS val "
                    "FROM device d LEFT JOIN parameter p ON p.product_id = d.product_id AND p.number = ?2 "
                    "LEFT JOIN device_param dp ON dp.parameter_id = p.id AND dp.device_id = d.id WHERE d.id = ?1) "
                    "SELECT par.pid, par.val, c.id, c.name, c.function, o.id, c.number, s.value, c.kind, "
                    "c.object_type, c.io_type FROM par "
                    "LEFT JOIN parameter_shows s ON s.parameter_id = par.pid AND s.value = par.val "
                    "LEFT JOIN comm_object c ON c.id = s.comm_object_id "
                    "LEFT JOIN device_object o ON o.device_id = par.dev AND o.comm_object_id = s.comm_object_id "
                    "AND o.visible = 1 ORDER BY c.number, o.id");
    rows.Bind(1, deviceId).Bind(2, number);
    if (objects)
        objects->clear();
    // The par CTE filters on d.id, so no row at all means no such device. With a device but no
    // parameter of that number, pid is NULL.
    if (!rows.Step())
        return Fail(call, "no device " + std::to_string(deviceId)), kParamNoDevice;
    if (rows.IsNull(0))
        return Fail(call, "the device has no parameter " + std::to_string(number)), kParamNotFound;
    value = static_cast<std::int32_t>(rows.Int(1));
    // A do-while, because the first row was already stepped above.
    do {
        // A NULL communication object is the single row of NULLs for a value that shows nothing,
        // so nothing is added.
        if (rows.IsNull(2))
            continue;
        // The value shows an object of which the device has no visible device object; the partial
        // list is dropped.
        if (rows.IsNull(5)) {
            if (objects)
                objects->clear();
            return Fail(call, "an object that parameter " + std::to_string(number) + " shows is missing"),
                   kParamNotFound;
        }
        // Without a list, the loop still visits every row so that a missing object is still
        // reported.
        if (!objects)
            continue;
        tagDAL_OBJECT_INFO info;
        info.Name = rows.Text(3);
        info.Text = rows.Text(4);
        info.ObjectId = static_cast<std::int32_t>(rows.Int(2));
        info.DeviceObjectId = static_cast<std::int32_t>(rows.Int(5));
        info.ObjectNumber = static_cast<std::int32_t>(rows.Int(6));
        info.EtsValue = static_cast<std::int32_t>(rows.Int(7));
        info.ObjectKind = static_cast<std::int8_t>(rows.Int(8));
        info.ObjectType = static_cast<std::int16_t>(rows.Int(9));
        info.IoType = static_cast<std::int32_t>(rows.Int(10));
        objects->push_back(std::move(info));
    } while (rows.Step());
    return kParamOk;
}

namespace {

// The parameter of that number in the device's product: its id (0 = none); product 0 = no device.
struct TParameterOfDevice {
    std::int32_t productId = 0;
    std::int32_t parameterId = 0;
    std::int32_t value = 0;         // the device's value, else the default
    // Lets SetDeviceParameter skip the visibility work and the reread for parameters that show
    // nothing.
    bool showsObjects = false;      // some value of it shows communication objects
};

// The LEFT JOINs keep the device row when its product has no parameter of that number. A found
// device with a NULL p.id therefore leaves parameterId at 0 while productId is set.
TParameterOfDevice FindParameter(TStatementCache& db, std::int32_t deviceId, std::int16_t number)
{
    TParameterOfDevice found;
    TStatement row(db, "SELECT d.product_id, p.id, coalesce(dp.value, p.default_value), "
                       "EXISTS (SELECT 1 FROM parameter_shows s WHERE s.parameter_id = p.id) FROM device d "
                       "LEFT JOIN parameter p ON p.product_id = d.product_id AND p.number = ?2 "
                       "LEFT JOIN device_param dp ON dp.parameter_id = p.id AND dp.device_id = d.id WHERE d.id = ?1");
    row.Bind(1, deviceId).Bind(2, number);
    if (!row.Step())
        return found;
    found.productId = static_cast<std::int32_t>(row.Int(0));
    if (!row.IsNull(1)) {
        found.parameterId = static_cast<std::int32_t>(row.Int(1));
        found.value = static_cast<std::int32_t>(row.Int(2));
        found.showsObjects = row.Int(3) != 0;
    }
    return found;
}

} // namespace

// Reads through ParameterAndShown into a local, so the caller's value is only overwritten on
// kParamOk. objects is cleared on entry and again on a store error.
int TEts2Cdi::GetDeviceParameter(std::int32_t deviceId, std::int16_t number, std::int32_t& value,
                                 std::vector<tagDAL_OBJECT_INFO>* objects)
{
    const char* call = "GetDeviceParameter";
    if (objects)
        objects->clear();
    if (!m_db)
        return Fail(call, "no project store is open"), kParamNoDevice;
    try {
        std::int32_t found = 0;
        const int answer = ParameterAndShown(call, deviceId, number, found, objects);
        if (answer == kParamOk)
            value = found;
        return answer;
    } catch (const TSqlError& e) {
        if (objects)
            objects->clear();
        return Fail(call, e), kParamStoreError;
    }
}

// Writes a parameter by device and number. For a parameter that shows objects, it then rereads it
// to list the now visible objects, and it returns kParamNotFound before Commit if one is missing.
int TEts2Cdi::SetDeviceParameter(std::int32_t deviceId, std::int16_t number, std::int32_t value,
                                 std::vector<tagDAL_OBJECT_INFO>* objects)
{
    const char* call = "SetDeviceParameter";
    if (objects)
        objects->clear();
    if (!m_db)
        return Fail(call, "no project store is open"), kParamNoDevice;
    try {
        // Inside a burst or period a parameter that shows no objects is written by one
        // statement, atomic by itself: no savepoint is needed around it.
        std::optional<TTransaction> transaction;
        // sqlite3_get_autocommit is nonzero when no transaction is open, and only then does this
        // call open one; otherwise its statements run inside the caller's transaction.
        if (sqlite3_get_autocommit(m_db) != 0)
            transaction.emplace(Cache());
        const auto found = FindParameter(Cache(), deviceId, number);
        if (found.productId == 0)
            return Fail(call, "no device " + std::to_string(deviceId)), kParamNoDevice;
        if (found.parameterId == 0)
            return Fail(call, "the device has no parameter " + std::to_string(number)), kParamNotFound;
        // Inside a caller's transaction, a parameter that shows objects still gets its own
        // TTransaction, because WriteParameter then runs several statements.
        if (found.showsObjects && !transaction)
            transaction.emplace(Cache());
        bool shownChanged = false;
        // showsObjects is passed as 1 or 0, so WriteParameter does not query parameter_shows
        // again.
        WriteParameter(deviceId, found.parameterId, value, shownChanged, found.showsObjects ? 1 : 0);
        // The whole write is refused when the device lacks an object the value shows.
        if (found.showsObjects) {
            std::int32_t written = 0;
            // The reread value goes to a local; the caller's value argument is left as passed.
            if (const int answer = ParameterAndShown(call, deviceId, number, written, objects); answer != kParamOk)
                return answer;
        }
        if (transaction)
            transaction->Commit();
        // Runs only after the write succeeded, with the committed value.
        NoteParameter(deviceId, found.parameterId, value);
        return kParamOk;
    } catch (const TSqlError& e) {
        if (objects)
            objects->clear();
        return Fail(call, e), kParamStoreError;
    }
}

// Writes a value by device_param row id instead of device and number, so only a parameter the
// device already has a row for can be written. Returns 2 when object visibility changed, 1 when it
// did not, and 0 on failure; the two trailing flags are unused.
int TEts2Cdi::CoSetDeviceParameterValueLong(std::int32_t deviceParamId, std::int32_t value, bool, bool)
{
    const char* call = "CoSetDeviceParameterValueLong";
    if (!m_db)
        return Fail(call, "no project store is open"), 0;
    try {
        TTransaction transaction(Cache());
        TStatement row(Cache(), "SELECT device_id, parameter_id FROM device_param WHERE id = ?");
        row.Bind(1, deviceParamId);
        if (!row.Step())
            return Fail(call, "no device parameter " + std::to_string(deviceParamId)), 0;
        bool shownChanged = false;
        const auto deviceId = static_cast<std::int32_t>(row.Int(0));
        const auto parameterId = static_cast<std::int32_t>(row.Int(1));
        // No showsObjects argument is passed, so WriteParameter looks it up itself.
        WriteParameter(deviceId, parameterId, value, shownChanged);
        transaction.Commit();
        NoteParameter(deviceId, parameterId, value);
        return shownChanged ? 2 : 1;
    } catch (const TSqlError& e) {
        return Fail(call, e), 0;
    }
}

// ---- Group addresses -----------------------------------------------------------------------------

bool TEts2Cdi::ReadGroupTree(std::int32_t deviceId, TEtsGroupTree& tree)
{
    // Clears the tree, then sorts the streamed rows into Mains, Middles or Subs by level. On
    // failure the tree is reset again, so a partial read never reaches the caller.
    tree = TEtsGroupTree{};
    const bool read = ReadGroupTree(deviceId, [&tree](TEtsGroupLevel level, const TEtsGroupRow& row) {
        (level == TEtsGroupLevel::Main ? tree.Mains : level == TEtsGroupLevel::Middle ? tree.Middles : tree.Subs)
            .push_back(row);
    });
    if (!read)
        tree = TEtsGroupTree{};
    return read;
}

// Streams every group of the device's project to onRow: all mains, then all middles, then all
// subs. The same row object is refilled for each row, so onRow must copy what it keeps. Main rows
// carry the project id as ParentId, main and middle rows carry -1 as ObjectType, and sub rows
// carry their address word in Number.
bool TEts2Cdi::ReadGroupTree(std::int32_t deviceId,
                             const std::function<void(TEtsGroupLevel, const TEtsGroupRow&)>& onRow)
{
    const char* call = "ReadGroupTree";
    if (!m_db)
        return Fail(call, "no project store is open");
    try {
        // An unknown device gives project 0 and fails before any row is sent.
        const std::int32_t project = ProjectOfDevice(Cache(), deviceId);
        if (project == 0)
            return Fail(call, "no device " + std::to_string(deviceId));
        TEtsGroupRow row;
        const auto read = [&](TEtsGroupLevel level, const char* sql) {
            TStatement select(Cache(), sql);
            select.Bind(1, project);
            while (select.Step()) {
                row.Id = static_cast<std::int32_t>(select.Int(0));
                row.ParentId = static_cast<std::int32_t>(select.Int(1));
                row.Number = static_cast<std::int16_t>(select.Int(2));
                row.ObjectType = static_cast<std::int16_t>(select.Int(3));
                row.Name = select.Text(4);
                onRow(level, row);
            }
        };
        // Each level is ordered by the unique keys the joins walk anyway (project, number),
        // (main group, number), (middle group, address), so the rows stream in index order
        // and nothing is sorted after the scan. An address word's bits 14-8 are the numbers
        // of its main and middle group (the store's triggers hold that), so this is address
        // order.
        read(TEtsGroupLevel::Main,
             "SELECT id, project_id, number, -1, name FROM main_group WHERE project_id = ? ORDER BY number");
        read(TEtsGroupLevel::Middle,
             "SELECT m.id, m.main_group_id, m.number, -1, m.name FROM middle_group m "
             "JOIN main_group g ON g.id = m.main_group_id WHERE g.project_id = ? ORDER BY g.number, m.number");
        read(TEtsGroupLevel::Sub,
             "SELECT s.id, s.middle_group_id, s.address, s.object_type, s.name FROM sub_group s "
             "JOIN middle_group m ON m.id = s.middle_group_id JOIN main_group g ON g.id = m.main_group_id "
             "WHERE g.project_id = ? ORDER BY g.number, m.number, s.address");
        return true;
    } catch (const TSqlError& e) {
        return Fail(call, e);
    }
}

// Finds or makes the main, middle and sub group for an address word in the device's project, and
// returns all three in path; accepted words run from 1 to 0x7FFF. Groups that are found keep their
// stored names: name only names a newly made sub group, and newly made main and middle groups get
// empty names.
bool TEts2Cdi::CreateGroupAddress(std::int32_t deviceId, std::uint16_t word, const std::string& name,
                                  TEtsGroupPath& path)
{
    const char* call = "CreateGroupAddress";
    if (!m_db)
        return Fail(call, "no project store is open");
    if (word == 0 || word > 0x7FFF)
        return Fail(call, "no group address word: " + std::to_string(word));
    try {
        TTransaction transaction(Cache());
        const std::int32_t project = ProjectOfDevice(Cache(), deviceId);
        if (project == 0)
            return Fail(call, "no device " + std::to_string(deviceId));
        TEtsGroupPath result;
        // Finds the group, or makes it (with an empty name when it is not the address itself).
        const auto findOrMake = [&](const char* select, const char* insert, std::int32_t parent, std::int64_t number,
                                    const std::string& newName, TEtsGroupRow& row, bool& made) {
            TStatement find(Cache(), select);
            find.Bind(1, parent).Bind(2, number);
            // A found row means the group exists, and its id, name and type are taken from the
            // store.
            made = !find.Step();
            if (made) {
                TStatement add(Cache(), insert);
                add.Bind(1, parent).Bind(2, number).Bind(3, newName).Run();
                // The rowid of the INSERT just run, read before the next findOrMake inserts
                // anything.
                row.Id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(m_db));
                row.Name = newName;
                row.ObjectType = -1;
            } else {
                row.Id = static_cast<std::int32_t>(find.Int(0));
                row.Name = find.Text(1);
                row.ObjectType = static_cast<std::int16_t>(find.Int(2));
            }
            row.ParentId = parent;
            row.Number = static_cast<std::int16_t>(number);
        };
        bool made = false;
        // The main group number is bits 14-11 and the middle group number is bits 10-8. For word
        // 0x0A05 that gives (0x0A05 >> 11) & 0xF = 1 and (0x0A05 >> 8) & 0x7 = 2.
        findOrMake("SELECT id, name, -1 FROM main_group WHERE project_id = ? AND number = ?",
                   "INSERT INTO main_group (project_id, number, name) VALUES (?, ?, ?)", project, (word >> 11) & 0xF,
                   "", result.Main, made);
        findOrMake("SELECT id, name, -1 FROM middle_group WHERE main_group_id = ? AND number = ?",
                   "INSERT INTO middle_group (main_group_id, number, name) VALUES (?, ?, ?)", result.Main.Id,
                   (word >> 8) & 0x7, "", result.Middle, made);
        findOrMake("SELECT id, name, object_type FROM sub_group WHERE middle_group_id = ? AND address = ?",
                   "INSERT INTO sub_group (middle_group_id, address, name) VALUES (?, ?, ?)", result.Middle.Id, word,
                   name, result.Sub, made);
        // Each findOrMake overwrites made, so Created tells only whether the sub group itself is
        // new.
        result.Created = made;
        transaction.Commit();
        // path is assigned only on success; on failure the caller's path keeps its old content.
        path = std::move(result);
        return true;
    } catch (const TSqlError& e) {
        return Fail(call, e);
    }
}

// Returns a sub group's stored address word; word is only set when the sub group exists.
bool TEts2Cdi::GetGroupAddressWord(std::int32_t subGroupId, std::uint16_t& word)
{
    if (!m_db)
        return Fail("GetGroupAddressWord", "no project store is open");
    try {
        TStatement row(Cache(), "SELECT address FROM sub_group WHERE id = ?");
        row.Bind(1, subGroupId);
        if (!row.Step())
            return Fail("GetGroupAddressWord", "no sub group " + std::to_string(subGroupId));
        word = static_cast<std::uint16_t>(row.Int(0));
        return true;
    } catch (const TSqlError& e) {
        return Fail("GetGroupAddressWord", e);
    }
}
