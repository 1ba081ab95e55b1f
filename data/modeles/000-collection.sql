-- What every collection file holds besides its [Collection] table: the kind and version of the file and the
-- named query reaching a row by its ID. Run before the file of the kind.
CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);
CREATE TABLE [Info] ([Identificateur] SMALLINT NOT NULL DEFAULT 0, [Version] SMALLINT NOT NULL DEFAULT 0);
INSERT INTO MSysQueries ([Name], [SQL]) VALUES
    ('GetSimulationByID', 'SELECT * FROM [Collection] WHERE [ID] = :id');
