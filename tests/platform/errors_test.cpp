/*
 * Checks that errno values map to the runtime's file error numbers and that an error number
 * carries its standard description.
 */
#include "platform/errors.h"

#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace platform;

TEST(Errors, OperatingSystemErrorsMapToTheRuntimeNumbers)
{
    struct Case
    {
        int err;
        int number;
    };
    const Case cases[] = {
        {ENOENT, 53},       {ENOTDIR, 76},     {EACCES, 75}, {EROFS, 75},  {EISDIR, 75},
        {EPERM, 70},        {EEXIST, 58},      {ENOSPC, 61}, {EDQUOT, 61}, {EIO, 57},
        {ENXIO, 71},        {ENODEV, 68},      {EMFILE, 67}, {EXDEV, 74},  {ENOMEM, 7},
        {ENAMETOOLONG, 64}, {EWOULDBLOCK, 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorFromErrno(c.err), c.number) << c.err;
    }
    // With true as the third argument, EEXIST gives 75 instead of 58.
    EXPECT_EQ(errorFromErrno(EEXIST, QString(), true), 75);

    QTemporaryDir dir;
    // Given a path, ENOENT gives 53 when the folder exists and only the file is missing, and 76
    // when the folder itself is missing.
    EXPECT_EQ(errorFromErrno(ENOENT, dir.path() + "/missing.dat"), 53);
    EXPECT_EQ(errorFromErrno(ENOENT, dir.path() + "/nofolder/missing.dat"), 76);
}

TEST(Errors, CarryNumberAndStandardText)
{
    try {
        raiseError(61);
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 61);
        EXPECT_EQ(e.description(), "Disk full");
    }
    // A number outside the standard table keeps the description passed to it.
    EXPECT_EQ(RuntimeError(31001, "Broker page").description(), "Broker page");
    EXPECT_EQ(errorDescription(53), "File not found");
    EXPECT_EQ(errorDescription(482), "Printer error");
}
