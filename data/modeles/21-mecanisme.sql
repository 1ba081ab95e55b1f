-- The empty collection of kind 21: "Collection_mécanisme_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Réactions] TEXT NOT NULL DEFAULT '',
    [Constantes] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT '',
    [Réactions_2] TEXT NOT NULL DEFAULT '',
    [Concentrations] TEXT NOT NULL DEFAULT '',
    [TMax] DOUBLE NOT NULL DEFAULT 0
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (21, 1);
